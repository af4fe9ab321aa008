#pragma once

namespace harunami {

// The system beep.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class QtBeeper final : public Beeper {
public:
    void beep() override;
};

} // namespace harunami
