/*
 * Wraps two toolkit containers as controls. Each constructor makes its widget inside the parent's
 * widget and hands it to TWinControl. The caption is kept in the QGroupBox alone, so Caption reads
 * back whatever SetCaption or the constructor wrote there.
 */
#include "GroupBox.h"

#include <QGroupBox>

namespace vcl {

TGroupBox::TGroupBox(TWinControl& parent, std::string name, const std::string& caption)
    : TWinControl(&parent, std::move(name),
                  new QGroupBox(QString::fromStdString(caption),
                                static_cast<QWidget*>(ParentWidget(parent)))) {}

void TGroupBox::SetCaption(const std::string& caption) {
    static_cast<QGroupBox*>(Handle())->setTitle(QString::fromStdString(caption));
}

std::string TGroupBox::Caption() const {
    return static_cast<QGroupBox*>(Handle())->title().toStdString();
}

TPanelBox::TPanelBox(TWinControl& parent, std::string name)
    : TWinControl(&parent, std::move(name),
                  new QWidget(static_cast<QWidget*>(ParentWidget(parent)))) {}

} // namespace vcl
