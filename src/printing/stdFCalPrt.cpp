/*
 * Builds the paper form of the month. The constructor makes every control from design values. The
 * month build then writes texts and visibility through the IMonthView setters, while resetLayout
 * and the font setters change geometry and fonts without touching those texts. Indexed access goes
 * through checkIndex, so a cell outside 1..37 or a heading outside 1..7 raises error 9 rather than
 * reaching the unused element 0 or running past the array.
 */
#include "printing/stdFCalPrt.h"

#include "platform/Services.h"
#include "shell/RtError.h"

namespace {

// Gives the program's "name(index)" form, e.g. indexed("lblDay", 5) yields "lblDay(5)".
QString indexed(const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// Cell 1 as the form is designed; cells 2 to 37 are made as copies of it.
stdFCalPrt::Control designDayLabel()
{
    stdFCalPrt::Control c;
    c.kind = stdFCalPrt::Kind::Label;
    c.font.bold = true;
    c.border = true;
    c.visible = false;
    return c;
}

stdFCalPrt::Control designDayMemo()
{
    stdFCalPrt::Control c;
    c.kind = stdFCalPrt::Kind::TextBox;
    c.font.bold = true;
    c.multiLine = true;
    c.visible = false;
    return c;
}

stdFCalPrt::Control designTitle(const char *name)
{
    stdFCalPrt::Control c;
    c.name = QLatin1String(name);
    c.kind = stdFCalPrt::Kind::TextBox;
    c.top = stdFCalPrt::kTitleTop;
    c.font.size = stdFCalPrt::kTitleSize;
    c.font.bold = true;
    return c;
}

// Keeps what the month build put in a control while its geometry and font go
// back to the design.
void restore(stdFCalPrt::Control &c, const stdFCalPrt::Control &design)
{
    // Saved before the whole-design copy, which would otherwise blank each caption and hide every
    // cell the month build had shown, since the day designs are hidden.
    const QString text = c.text;
    const bool visible = c.visible;
    c = design;
    c.text = text;
    c.visible = visible;
}

} // namespace

stdFCalPrt::stdFCalPrt()
{
    // Element 0 of each array keeps its defaults; the loops start at 1 to match the program's
    // indexing.
    for (int c = 1; c <= 37; ++c) {
        lblDay[c] = designDayLabel();
        lblDay[c].name = indexed("lblDay", c);
        tbxDayMemo[c] = designDayMemo();
        tbxDayMemo[c].name = indexed("tbxDayMemo", c);
    }
    for (int k = 1; k <= 7; ++k) {
        lblDayOfWeek[k].name = indexed("lblDayOfWeek", k);
        lblDayOfWeek[k].height = kHeadingHeight;
    }
    tbxMoDisplay = designTitle("tbxMoDisplay");
    tbxYrDisplay = designTitle("tbxYrDisplay");
    tbxYrDisplay.width = kYearTitleWidth;
    tbxBanner.name = QStringLiteral("tbxBanner");
    tbxBanner.kind = Kind::TextBox;
    tbxBanner.visible = false;
    pbxPictureDest.name = QStringLiteral("pbxPictureDest");
    pbxPictureDest.kind = Kind::PictureBox;
    imgBigPicture.name = QStringLiteral("imgBigPicture");
    imgBigPicture.kind = Kind::Image;
}

void stdFCalPrt::Form_Load()
{
    Proc p("stdFCalPrt", "Form_Load");
    p([&] {
        const auto *screen = platform::services().screen;
        // A missing screen service is raised as error 91 before workAreaTwips is reached through a
        // null pointer.
        if (!screen)
            RaiseError(91, QStringLiteral("Object variable or With block variable not set"));
        const QRectF area = screen->workAreaTwips();
        // The far edges of the work area, e.g. a work area at (0,0) of 19200 by 11520 twips, put
        // the form's corner at (19200, 11520).
        left = area.x() + area.width();
        top = area.y() + area.height();
    });
}

void stdFCalPrt::resetLayout()
{
    // A freshly built form supplies the design values; its texts are empty, which is why restore
    // keeps the current ones.
    const stdFCalPrt design;
    font = design.font;
    for (int c = 1; c <= 37; ++c) {
        restore(lblDay[c], design.lblDay[c]);
        restore(tbxDayMemo[c], design.tbxDayMemo[c]);
    }
    for (int k = 1; k <= 7; ++k)
        restore(lblDayOfWeek[k], design.lblDayOfWeek[k]);
    restore(tbxMoDisplay, design.tbxMoDisplay);
    restore(tbxYrDisplay, design.tbxYrDisplay);
    restore(tbxBanner, design.tbxBanner);
    restore(pbxPictureDest, design.pbxPictureDest);
    restore(imgBigPicture, design.imgBigPicture);
    // These go back to the constructor's 0, 10 and 10, so a later layout that leaves the grid top
    // alone sees 0.
    gridTop = design.gridTop;
    colPitch = design.colPitch;
    rowPitch = design.rowPitch;
}

void stdFCalPrt::setFontName(const QString &name)
{
    font.name = name;
    for (int c = 1; c <= 37; ++c) {
        lblDay[c].font.name = name;
        tbxDayMemo[c].font.name = name;
    }
    for (int k = 1; k <= 7; ++k)
        lblDayOfWeek[k].font.name = name;
    for (Control *c : {&tbxMoDisplay, &tbxYrDisplay, &tbxBanner, &pbxPictureDest, &imgBigPicture})
        c->font.name = name;
}

void stdFCalPrt::setFontItalic(bool italic)
{
    for (int c = 1; c <= 37; ++c) {
        lblDay[c].font.italic = italic;
        tbxDayMemo[c].font.italic = italic;
    }
    for (int k = 1; k <= 7; ++k)
        lblDayOfWeek[k].font.italic = italic;
    for (Control *c : {&tbxMoDisplay, &tbxYrDisplay, &tbxBanner, &pbxPictureDest, &imgBigPicture})
        c->font.italic = italic;
}

std::vector<const stdFCalPrt::Control *> stdFCalPrt::controls() const
{
    std::vector<const Control *> out{&tbxMoDisplay, &tbxYrDisplay, &tbxBanner};
    // Room for 3 + 7 + 74 + 2 = 86 pointers; the initializer has already placed the three titles.
    out.reserve(3 + 7 + 2 * 37 + 2);
    for (int k = 1; k <= 7; ++k)
        out.push_back(&lblDayOfWeek[k]);
    for (int c = 1; c <= 37; ++c) {
        out.push_back(&lblDay[c]);
        out.push_back(&tbxDayMemo[c]);
    }
    out.push_back(&pbxPictureDest);
    out.push_back(&imgBigPicture);
    return out;
}

void stdFCalPrt::setCellVisible(int c, bool visible)
{
    // Both accessors check c first, so an out-of-range cell raises 9 before either flag changes.
    lblDayAt(c).visible = visible;
    tbxDayMemoAt(c).visible = visible;
}

void stdFCalPrt::checkIndex(int i, int last)
{
    // For example, checkIndex(38, 37) raises, while 37 passes.
    if (i < 1 || i > last)
        RaiseError(9);
}

stdFCalPrt::Cell stdFCalPrt::cell(int c) const
{
    checkIndex(c, 37);
    // Only the label's flag is reported; setCellVisible keeps the memo box's flag equal to it.
    return {lblDay[c].text, tbxDayMemo[c].text, lblDay[c].visible};
}

const QString &stdFCalPrt::weekdayHeading(int k) const
{
    checkIndex(k, 7);
    return lblDayOfWeek[k].text;
}

stdFCalPrt::Control &stdFCalPrt::lblDayAt(int c)
{
    checkIndex(c, 37);
    return lblDay[c];
}

stdFCalPrt::Control &stdFCalPrt::tbxDayMemoAt(int c)
{
    checkIndex(c, 37);
    return tbxDayMemo[c];
}

stdFCalPrt::Control &stdFCalPrt::headingAt(int k)
{
    checkIndex(k, 7);
    return lblDayOfWeek[k];
}
