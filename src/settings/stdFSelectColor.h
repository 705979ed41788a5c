// The colour picker: sixteen swatches in a four by four grid. A click on a
// swatch chooses it and puts the picker away; Cancel keeps the colour it
// was opened with.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QPushButton;

class stdFSelectColor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSwatchCount = 16;

    explicit stdFSelectColor(QWidget *owner = nullptr);
    ~stdFSelectColor() override;

    // The colour of a swatch as the program stores colours: red + 256 x green
    // + 65536 x blue.
    static qint32 SwatchColor(int index);

    // The colour of the selected swatch.
    qint32 SelectedColor() const;
    // Selects the first swatch of this colour; a colour that no swatch has
    // leaves the selection as it is.
    void setSelectedColor(qint32 nSetting);
    int selectedIndex() const { return m_selected; }

    // A click on swatch `index`: it becomes the choice and the picker goes.
    void alabColor_Click(int index);
    void cmdCancel_Click();

    std::array<QFrame *, kSwatchCount> alabColor{};
    QFrame *linSeparator = nullptr;
    QPushButton *cmdCancel = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int m_selected = 0;
};
