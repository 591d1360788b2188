#pragma once

// The drop hint over the empty chapter tree: a dashed frame with an arrow and "拖入TXT文件".
// It lets the pointer through, so files are dropped on the tree below it.

#include <QWidget>

class DropHint : public QWidget {
    Q_OBJECT

public:
    explicit DropHint(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
