// The month window's picture: a box in the last column of the last row that
// shows a picture file, stretched over the whole box, and can print it alone
// on a page.
#pragma once

#include "monthview/MonthLayout.h"

#include <QLabel>

class QAction;
class stdFCalPrt;
namespace stdBCal {
class IPrintLayoutHost;
}

class PictureCell : public QLabel {
    Q_OBJECT
public:
    // A hidden, empty picture box over `area`.
    explicit PictureCell(QWidget *area);

    // The menu items that remove and print the picture: on only while there
    // is a picture.
    void setCommands(QAction *remove, QAction *print);

    // The picture commands. `l` is the window's layout and `windowWidth` its
    // width in twips, for placing the picture.
    void mnuLoadPicture_Click(const monthlayout::Layout &l, double windowWidth);
    void mnuRemovepicture_Click();
    // Loads and places the stored picture, if any; false when it has gone
    // (which has been reported and the setting removed).
    bool fLoadPictureToCalMo(const monthlayout::Layout &l, double windowWidth);

    // Reads the picture at `path` into the box. A file or folder that has gone
    // (or a path that is no file, which is told first) answers why, for the
    // message that the picture is not available; any other failure throws and
    // the box keeps the picture it had.
    QString load(const QString &path);
    // Whether the box holds a picture.
    bool hasPicture() const;
    // Lets go of the picture.
    void clear();
    // In the last column of the last row: as high as a cell, as wide as the
    // picture's proportions allow within a square. `areaWidth` in twips.
    void place(const monthlayout::Layout &l, double areaWidth);

    // Prints the stored picture alone over the calendar block of the current
    // print options, centred on the printer's sheet; says so when there is
    // no printer or no picture.
    static void printPicture(stdFCalPrt &form, stdBCal::IPrintLayoutHost &host);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QAction *m_remove = nullptr;
    QAction *m_print = nullptr;
};
