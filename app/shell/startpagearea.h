#ifndef STARTPAGEAREA_H
#define STARTPAGEAREA_H

#include <QScrollArea>

// The scrolling frame of a start page: inside the main window it scrolls vertically only, 20
// pixels a step. Nothing in the program builds one yet.
class StartPageArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit StartPageArea(QWidget *parent = nullptr);
    ~StartPageArea() override;
};

#endif
