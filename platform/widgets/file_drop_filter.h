#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

namespace harunami {

// Takes files dragged from a file manager (local file: URLs) onto the widgets it watches and
// tells of them, instead of letting a text control insert their paths as text. Every other
// drag, text among them, goes on to the widget as before.
class FileDropFilter : public QObject {
    Q_OBJECT
public:
    explicit FileDropFilter(QObject* parent = nullptr);

    // Makes `widget` take drops and watches its drags.
    void watch(QWidget& widget);

signals:
    void filesDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The local files that `data` names, in its order; empty when it names none.
QStringList localFilePaths(const QMimeData* data);

} // namespace harunami
