// A stand-in for a file manager in the end-to-end cases: one window, titled "drag source",
// from which a press and a move of the mouse drag the file named on the command line, as a
// file manager drags it (a file: URL in text/uri-list, and its path as plain text).

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(const QString& path) : path_(path) {
        setWindowTitle(QStringLiteral("drag source"));
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position(); }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position() - pressedAt_).manhattanLength() <
                QApplication::startDragDistance()) {
            return;
        }
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path_)});
        data->setText(path_);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    }

private:
    QString path_;
    QPointF pressedAt_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.move(0, 0);
    source.show();
    return QApplication::exec();
}
