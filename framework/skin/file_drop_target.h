#pragma once
// Files and folders dragged from a file manager onto a window: the window takes the drop when it
// carries at least one local path and reports the paths in the order they came.
#include <QObject>
#include <QStringList>

class QWidget;

namespace korvel {

class FileDropTarget : public QObject {
    Q_OBJECT
public:
    // Watches `window` (which it turns into a drop target) for as long as both live.
    explicit FileDropTarget(QWidget *window);

Q_SIGNALS:
    void dropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace korvel
