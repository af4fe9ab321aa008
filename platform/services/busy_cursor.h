#pragma once

namespace harunami {

// The application-wide mouse pointer: busy (hourglass) or default.
class PointerControl {
public:
    virtual ~PointerControl() = default;
    virtual void setBusy(bool busy) = 0;
};

class QtPointerControl final : public PointerControl {
public:
    void setBusy(bool busy) override;
};

// Busy pointer for the lifetime of the scope, restored on every way out of it.
class BusyCursor {
public:
    explicit BusyCursor(PointerControl& pointer) : pointer_(pointer) { pointer_.setBusy(true); }
    ~BusyCursor() { pointer_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    PointerControl& pointer_;
};

} // namespace harunami
