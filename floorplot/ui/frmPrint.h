#pragma once
// frmPrint, the dialog "印刷": the scale as a row of options ("1:20", "1:30", "1:50", "1:100",
// "用紙に合わせる"), a line that says on which paper the plan comes out or, for a scale at which
// it fits no paper, which scale does, and the buttons "印刷" and "キャンセル". The paper is the
// first of those the printer offers (A4, then A3) on which the plan fits at the scale, turned
// the way it fits. Reads the plan as printed (PrintContent); writes nothing.

#include "floorplot/core/printlayout.h"
#include "shared/ui/printing.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;

namespace floorplot {

// A paper the plan may be printed on: its size and orientation, its name for the user and its
// printable area in twips.
struct PaperOption
{
    shared::printing::Paper paper;
    QString name;
    QSizeF area;
};

// The papers the default printer offers among A4 and A3 (both when it says nothing), each
// turned both ways, the way of the plan's extent first.
std::vector<PaperOption> paperoptions(const PrintContent &content);

class frmPrint : public QDialog
{
    Q_OBJECT
public:
    frmPrint(const PrintContent &content, std::vector<PaperOption> papers,
             QWidget *parent = nullptr);

    struct Choice
    {
        int denominator = 0;
        PaperOption paper;
    };
    // The scale and paper of the option chosen; none when the plan fits no paper at it.
    std::optional<Choice> choice() const;

    std::array<QRadioButton *, 5> optScale{}; // 1:20, 1:30, 1:50, 1:100, 用紙に合わせる
    QLabel *lblPaper;
    QPushButton *cmdPrint;
    QPushButton *cmdCancel;

private:
    std::optional<Choice> choicefor(std::size_t option) const;
    void showchoice();

    PrintContent m_content;
    std::vector<PaperOption> m_papers;
};

} // namespace floorplot
