/*
 * Takes over the drag events of watched widgets when they carry local files. eventFilter asks
 * localFilePaths at each enter, move and drop, and emits filesDropped only at the drop.
 */
#include "platform/widgets/file_drop_filter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace harunami {

FileDropFilter::FileDropFilter(QObject* parent) : QObject(parent) {}

void FileDropFilter::watch(QWidget& widget) {
    widget.setAcceptDrops(true);
    widget.installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    auto* drag = static_cast<QDropEvent*>(event); // the enter and move events derive from it
    const QStringList paths = localFilePaths(drag->mimeData());
    if (paths.isEmpty()) {
        return false;
    }
    drag->setDropAction(Qt::CopyAction); // the file itself stays where it is
    // Enter and move must be accepted too, or Qt would not deliver the drop.
    drag->accept();
    if (type == QEvent::Drop) {
        emit filesDropped(paths);
    }
    // Stops the event here, so the widget's own drop handling never sees it.
    return true;
}

QStringList localFilePaths(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        // Other URLs are skipped: a web link dragged with one file gives just that file's path.
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    return paths;
}

} // namespace harunami
