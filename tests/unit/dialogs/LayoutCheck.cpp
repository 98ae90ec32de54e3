/*
 * Finds the places where a dialog's controls do not fit: outside their parent, over one another,
 * or too small for their caption. LayoutFaults starts a checker at the dialog, which takes the
 * controls of each container, checks them and goes down into those that are containers themselves.
 * Every fault is added as a line of text to one list, so an empty list means that nothing was
 * found. Sizes come from the current geometry, fonts and style, so the dialog should be laid out
 * before the call. Of a page control only the current page is read, so callers select each page
 * and check again.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include <sstream>

namespace layoutcheck {
namespace {

// An unnamed widget is described by its class and caption, with a label's text cut to 20
// characters. Overlap looks up the designed pairs by these same strings, so a change here also
// changes which overlaps are accepted.
std::string NameOf(const QWidget& widget) {
    if (!widget.objectName().isEmpty()) return widget.objectName().toStdString();
    std::string name = widget.metaObject()->className();
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !label->text().isEmpty())
        name += " \"" + label->text().left(20).toStdString() + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        name += " \"" + button->text().toStdString() + "\"";
    return name;
}

// Position first, then size, in the parent's coordinates.
std::string Text(const QRect& r) {
    std::ostringstream out;
    out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
    return out.str();
}

// As the group box lays out its own contents: the frame below the title.
QStyleOptionGroupBox GroupOption(const QGroupBox& box) {
    // The widget's own method for filling this option is protected, so it is rebuilt here.
    // initFrom supplies the general state, rectangle and font, while the title, frame and check
    // mark have to be added by hand for the style to measure the real box.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat()) option.features |= QStyleOptionFrame::Flat;
    return option;
}

// For a group box the style is asked, so that a control placed over the title line or frame counts
// as outside.
QRect ClientArea(const QWidget& parent) {
    if (const auto* box = qobject_cast<const QGroupBox*>(&parent)) {
        const QStyleOptionGroupBox option = GroupOption(*box);
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                            QStyle::SC_GroupBoxContents, box);
    }
    return parent.contentsRect();
}

// Controls whose inside is the toolkit's own: checked as a whole.
bool IsLeaf(const QWidget& widget) {
    // Going further down would judge parts the toolkit places itself, such as the line edit inside
    // a spin box.
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QTabBar*>(&widget) ||
           qobject_cast<const QScrollBar*>(&widget);
}

// What a parent holds as its controls: a page control the page it shows
// (the others are placed when shown), any other container the widgets made
// in it that are not hidden on purpose.
std::vector<QWidget*> ControlsOf(QWidget& parent) {
    std::vector<QWidget*> controls;
    if (auto* pages = qobject_cast<QTabWidget*>(&parent)) {
        // Without a current page there is nothing to check and the list stays empty.
        if (pages->currentWidget()) controls.push_back(pages->currentWidget());
        return controls;
    }
    // Child windows are placed on the screen and not in the parent, so they are left out. isHidden
    // is true only for a control hidden itself, while a test of isVisible would also drop all
    // controls of a parent that is not on the screen.
    for (QObject* child : parent.children())
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget && !widget->isWindow() && !widget->isHidden())
            controls.push_back(widget);
    return controls;
}

class TChecker {
public:
    // Keeps a reference and no copy, so the set has to outlive the checker. LayoutFaults ensures
    // this by using the checker only within its own call.
    explicit TChecker(const TOverlaps& designed) : FDesigned(designed) {}

    // Works on one level at a time: siblings share the parent's coordinates, so their geometries
    // can be compared with each other and with the client area directly. The parent's own caption
    // is not checked here but by the call one level up, which means that the dialog itself gets no
    // caption check.
    void Container(QWidget& parent) {
        const std::vector<QWidget*> controls = ControlsOf(parent);
        const bool pages = qobject_cast<QTabWidget*>(&parent) != nullptr;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QWidget& control = *controls[i];
            // A page's place is the page control's own affair.
            if (!pages) {
                const QRect client = ClientArea(parent);
                if (!client.contains(control.geometry()))
                    Fault(control, "lies outside the client area " + Text(client) + " of " +
                                       NameOf(parent) + " at " + Text(control.geometry()));
                // Starting at i + 1 reports each overlapping pair once.
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    Overlap(control, *controls[j]);
            }
            Caption(control);
            if (!IsLeaf(control)) Container(control);
        }
        // Compares the width the tab bar asks for with that of the whole page control, as a
        // narrower control could not show all its tabs at once.
        if (auto* tabs = qobject_cast<QTabWidget*>(&parent))
            Need(parent, "its tabs", tabs->tabBar()->sizeHint().width(), tabs->width());
    }

    std::vector<std::string> Faults;

private:
    void Fault(const QWidget& control, const std::string& what) {
        Faults.push_back(NameOf(control) + " " + what);
    }
    void Need(const QWidget& control, const std::string& what, int needed, int has) {
        // An exact fit is accepted: needing 75 with 75 there is no fault.
        if (needed > has)
            Fault(control, "is too small for " + what + ": needs " + std::to_string(needed) +
                               ", has " + std::to_string(has));
    }

    void Overlap(const QWidget& a, const QWidget& b) {
        // Controls that merely stand side by side do not intersect: one at 0 with width 10 covers
        // columns 0 to 9, and a neighbour may start at 10. A single shared pixel is enough for an
        // overlap.
        if (!a.geometry().intersects(b.geometry())) return;
        const std::string first = NameOf(a), second = NameOf(b);
        // The pair is tried both ways round, because which control comes first depends on the
        // order of the children and not on how the pair was written down.
        if (FDesigned.count({first, second}) || FDesigned.count({second, first})) return;
        Faults.push_back(first + " " + Text(a.geometry()) + " overlaps " + second + " " +
                         Text(b.geometry()));
    }

    // A caption fits where the style draws it: a label's inside, a check
    // box's or radio button's place beside its mark, a push button's inside
    // its frame with the focus margin on either side, a group's title line.
    void Caption(const QWidget& control) {
        // Passing the control as the paint device measures the font at that control's own
        // resolution.
        const QFontMetrics metrics(control.font(), &control);
        const QStyle& style = *control.style();
        if (const auto* label = qobject_cast<const QLabel*>(&control)) {
            if (label->text().isEmpty()) return;
            // Wrapped text adapts to the width it is given, so the question is only whether the
            // lines this produces fit the height.
            if (label->wordWrap()) {
                Need(control, "its wrapped text", label->heightForWidth(label->width()),
                     label->height());
                return;
            }
            // As the label lays out its text, margins included.
            Need(control, "its caption's width", label->sizeHint().width(), label->width());
            Need(control, "its caption's height", label->sizeHint().height(), label->height());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
            if (button->text().isEmpty()) return;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool push = qobject_cast<const QPushButton*>(button) != nullptr;
            // A default or auto-default button may be drawn with extra space for its frame. The
            // option must say so, or the style would measure another button than the one it draws.
            if (const auto* pushButton = qobject_cast<const QPushButton*>(button);
                pushButton && (pushButton->autoDefault() || pushButton->isDefault()))
                option.features |= QStyleOptionButton::AutoDefaultButton;
            // Any button that is neither a push button nor a radio button is measured like a check
            // box.
            const QStyle::SubElement where = push ? QStyle::SE_PushButtonContents
                                             : qobject_cast<const QRadioButton*>(button)
                                                 ? QStyle::SE_RadioButtonContents
                                                 : QStyle::SE_CheckBoxContents;
            const QRect place = style.subElementRect(where, &option, button);
            // The margin applies on the left and on the right, so a style value of 3 takes 6
            // pixels from the text. Check boxes and radio buttons get none, since their contents
            // rectangle already starts beside the mark.
            const int margin =
                push ? 2 * style.pixelMetric(QStyle::PM_FocusFrameHMargin, &option, button) : 0;
            // With this flag the ampersand marking the shortcut letter is not counted: "&Web Site"
            // is measured as "Web Site".
            const QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
            Need(control, "its caption's width", text.width() + margin, place.width());
            Need(control, "its caption's height", text.height(), place.height());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
            const QStyleOptionGroupBox option = GroupOption(*box);
            // The right edge of a QRect is its last column, so one is added to get a width: a
            // title ending in column 59 needs 60 pixels.
            const QRect title =
                style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            Need(control, "its title's width", title.right() + 1, box->width());
        } else if (qobject_cast<const QLineEdit*>(&control) ||
                   qobject_cast<const QAbstractSpinBox*>(&control) ||
                   qobject_cast<const QComboBox*>(&control)) {
            // Only the height is checked here, against the smallest the control asks for. The
            // width of its contents is not looked at.
            Need(control, "a line of text", control.minimumSizeHint().height(), control.height());
        }
    }

    const TOverlaps& FDesigned;
};

} // namespace

// Faults are returned in the order of the walk, and overlaps named in the designed set are left
// out.
std::vector<std::string> LayoutFaults(QWidget& dialog, const TOverlaps& designed) {
    TChecker checker(designed);
    checker.Container(dialog);
    return checker.Faults;
}

} // namespace layoutcheck
