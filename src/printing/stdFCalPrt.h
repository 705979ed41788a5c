// The month laid out for paper. It has no window: the month build fills it in
// step with the month window, SetupFCalPrint positions and sizes its controls
// for the chosen paper, and the month page is drawn from it. It lives for the
// whole run, so what one print sets (the titles, the grid top) is still there
// for the next.
#pragma once

#include "model/IMonthView.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

class stdFCalPrt : public IMonthView {
public:
    struct Font {
        QString name = QStringLiteral("Arial");
        double size = 8.25; // points; fractional sizes stay fractional
        bool bold = false;
        bool italic = false;
    };

    // What the page renderer tells apart when it walks the controls.
    enum class Kind { Label, TextBox, PictureBox, Image };

    // One control of the form. Positions are twips on the form and keep the
    // fractions SetupFCalPrint gives them.
    struct Control {
        QString name; // the program's name, "lblDay(5)"
        Kind kind = Kind::Label;
        double left = 0, top = 0, width = 0, height = 0;
        Font font;
        QString text; // a label's caption, a box's text
        bool visible = true;
        bool border = false;    // single-line border (the day labels)
        bool multiLine = false; // the memo boxes
    };

    // A day cell as the month build sees it: the label's caption, the memo
    // box's text, and whether the cell is in use.
    struct Cell {
        QString caption;
        QString text;
        bool visible = false;
    };

    // Design values the layout starts from and falls back to.
    static constexpr double kTitleTop = 336;
    static constexpr double kTitleSize = 24;
    static constexpr double kYearTitleWidth = 1284;
    static constexpr double kDesignFontSize = 8.25;
    // The weekday headings' height never changes: SetupFCalPrint places them
    // above the first row by it.
    static constexpr double kHeadingHeight = 255;

    stdFCalPrt();

    // The load handler: moves the form to the bottom-right corner of the screen,
    // out of sight even while it is shown during a print. Cells 2 to 37 already
    // exist as hidden copies of cell 1 (the constructor makes them).
    void Form_Load();

    // Puts every position, size and font back to the design values, as when
    // the program started; texts and visibility stay. Tests start from here.
    void resetLayout();

    // The calendar font chosen in the Options dialog goes to the form and to
    // every control on it; sizes, bold and italic stay.
    void setFontName(const QString &name);
    // Every control's italic state; the form's own font stays upright.
    void setFontItalic(bool italic);

    // The controls in the fixed order the page renderer walks them: titles,
    // banner, weekday headings, each day label followed by its memo box, the
    // picture cell and the whole-page picture.
    std::vector<const Control *> controls() const;

    // IMonthView: the month build fills the form like the month window.
    QString moText() const override { return tbxMoDisplay.text; }
    void setMoText(const QString &text) override { tbxMoDisplay.text = text; }
    QString yrText() const override { return tbxYrDisplay.text; }
    void setYrText(const QString &text) override { tbxYrDisplay.text = text; }
    void setCellCaption(int cell, const QString &caption) override { lblDayAt(cell).text = caption; }
    void setCellText(int cell, const QString &text) override { tbxDayMemoAt(cell).text = text; }
    void setCellVisible(int cell, bool visible) override;
    void setWeekdayHeading(int column, const QString &name) override { headingAt(column).text = name; }
    QString cellCaption(int c) const override { return cell(c).caption; }
    QString cellText(int c) const override { return cell(c).text; }
    bool cellVisible(int c) const override { return cell(c).visible; }

    Cell cell(int c) const;
    const QString &weekdayHeading(int k) const;

    // The form itself.
    QString caption = QStringLiteral("Printing Calendar");
    double left = 0, top = 0;
    Font font;

    // The controls, indexed as the program indexes them (element 0 unused).
    std::array<Control, 38> lblDay;
    std::array<Control, 38> tbxDayMemo;
    std::array<Control, 8> lblDayOfWeek;
    Control tbxMoDisplay;
    Control tbxYrDisplay;
    Control tbxBanner;      // never drawn; its font size is the banner's print size
    Control pbxPictureDest; // the picture cell: the printed thumbnail's size
    Control imgBigPicture;  // the whole-page picture of Print Picture

    // What the page takes from the month window besides the cells' captions
    // and texts. The window fills it where a page starts, so the page never
    // reads a widget; a page made without a window fills it itself.
    struct Snapshot {
        // Each memo's lines as the screen breaks them (cells 1..37); none
        // for an empty memo.
        std::array<QStringList, 38> memoLines;
        // The banner as the window shows it: whether it is shown, its text
        // and font, and its corner's offset from day 1's label inside the
        // grid area (the area's width, and its height below day 1's top), all
        // in twips.
        struct Banner {
            bool shown = false;
            QString text;
            QString fontFamily;
            double offsetLeft = 0, offsetTop = 0;
            double areaWidth = 0, areaHeight = 0;
        } banner;
        // The month picture itself (a platform::Picture, for paper) and as
        // the window shows it (a QImage, for the preview); empty without one.
        QVariant picture;
        QVariant pictureShown;
        // A print to paper is under way; the window shows it while it lasts.
        bool printing = false;
        std::function<void(bool)> showPrinting;
    };
    Snapshot snapshot;

    // Published by SetupFCalPrint for the renderer and Print Picture. The grid
    // top survives a layout that leaves it alone (an unknown orientation).
    double gridTop = 0;
    double colPitch = 10;
    double rowPitch = 10;

private:
    // Cells are 1..37 and headings 1..7; anything else is the program's
    // "subscript out of range" (9).
    static void checkIndex(int i, int last);
    Control &lblDayAt(int c);
    Control &tbxDayMemoAt(int c);
    Control &headingAt(int k);
};
