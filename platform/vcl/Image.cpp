/*
 * Shows a bitmap in a QLabel and keeps its own copy of it for Picture to return.
 */
#include "Image.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace vcl {

TImage::TImage(TWinControl& parent, std::string name)
    : TControl(&parent, std::move(name), new QLabel(static_cast<QWidget*>(ParentWidget(parent)))) {
    static_cast<QLabel*>(Handle())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::SetPicture(const gfx::TBitmap& picture) {
    // Stored before the label is touched, because the image below borrows its rows from FPicture
    // and not from the argument.
    FPicture = picture;
    auto* label = static_cast<QLabel*>(Handle());
    if (FPicture.Empty()) {
        label->clear();
        return;
    }
    // Rows of packed red, green, blue bytes: the toolkit's RGB888 as it is.
    const QImage image(reinterpret_cast<const uchar*>(FPicture.ScanLine(0).data()),
                       FPicture.Width(), FPicture.Height(),
                       FPicture.Width() * static_cast<int>(sizeof(gfx::TRGB)),
                       QImage::Format_RGB888);
    // The pixmap gets pixels of its own here, so the label does not depend on FPicture's buffer
    // afterwards.
    label->setPixmap(QPixmap::fromImage(image));
}

} // namespace vcl
