#include "CommonDialogs.h"

#include "DialogOwner.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QSplitter>
#include <QStringList>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace vcl {
namespace {

TColorResponder& ColorResponder() {
    static TColorResponder responder;
    return responder;
}

TFileResponder& FileResponder() {
    static TFileResponder responder;
    return responder;
}

QColor ToQColor(gfx::TColor colour) {
    return QColor(gfx::GetRValue(colour), gfx::GetGValue(colour), gfx::GetBValue(colour));
}

gfx::TColor ToColor(const QColor& colour) {
    return gfx::RGB(static_cast<std::uint8_t>(colour.red()),
                    static_cast<std::uint8_t>(colour.green()),
                    static_cast<std::uint8_t>(colour.blue()));
}

// "Text|*.a;*.b|..." as the toolkit's "Text (*.a *.b)" entries. A text that
// already names its patterns, in either case, stays as it is: the dialog
// matches names in either case anyway.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString text = parts[i];
        if (!text.contains('(' + patterns + ')', Qt::CaseInsensitive))
            text += " (" + patterns + ')';
        filters << text;
    }
    return filters;
}

// The sidebar names a folder by its last part; two places both called
// "schemes" could not be told apart. The toolkit's sidebar keeps the folder
// of an entry under this role and writes the folder's name again whenever
// the folder changes, so the label is put back each time.
constexpr int SidebarUrlRole = Qt::UserRole + 1;

void LabelPlaces(QAbstractItemModel& model, const std::vector<TFileDialogPlace>& places) {
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex entry = model.index(row, 0);
        const QString folder = QDir::cleanPath(entry.data(SidebarUrlRole).toUrl().toLocalFile());
        for (const TFileDialogPlace& place : places) {
            const QString label = QString::fromStdString(place.Label);
            if (!label.isEmpty() && folder == QDir::cleanPath(QString::fromStdString(place.Path)) &&
                entry.data(Qt::DisplayRole).toString() != label)
                model.setData(entry, label, Qt::DisplayRole);
        }
    }
}

void AddPlaces(QFileDialog& dialog, const std::vector<TFileDialogPlace>& places) {
    if (places.empty()) return;
    QList<QUrl> sidebar = dialog.sidebarUrls();
    for (const TFileDialogPlace& place : places)
        sidebar.append(QUrl::fromLocalFile(QString::fromStdString(place.Path)));
    dialog.setSidebarUrls(sidebar);
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model) return;
    LabelPlaces(*model, places);
    QObject::connect(model, &QAbstractItemModel::dataChanged, &dialog,
                     [model, places] { LabelPlaces(*model, places); });
    // Wide enough for the labels, which the sidebar's own width would cut.
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        splitter && splitter->count() == 2) {
        const int wanted = view->sizeHintForColumn(0) + view->frameWidth() * 2 +
                           view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QList<int> sizes = splitter->sizes();
        if (sizes[0] < wanted)
            splitter->setSizes({wanted, std::max(0, sizes[1] - (wanted - sizes[0]))});
    }
}

} // namespace

bool TColorDialog::Execute() {
    if (ColorResponder()) {
        const std::optional<gfx::TColor> chosen = ColorResponder()(Color);
        if (chosen) Color = *chosen;
        return chosen.has_value();
    }
    QColorDialog dialog(ToQColor(Color));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    BelongToOpener(&dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    Color = ToColor(dialog.selectedColor());
    return true;
}

bool TFileDialog::Execute() {
    if (FileResponder()) {
        const std::optional<std::string> chosen =
            FileResponder()({FKind, Title, Filter, DefaultExt, InitialDir, FileName, Places});
        if (chosen) FileName = *chosen;
        return chosen.has_value();
    }
    QFileDialog dialog(nullptr, QString::fromStdString(Title), QString::fromStdString(InitialDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(FKind == TFileDialogKind::fdSave ? QFileDialog::AcceptSave
                                                          : QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is taken.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(Filter));
    dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
    if (!FileName.empty()) dialog.selectFile(QString::fromStdString(FileName));
    AddPlaces(dialog, Places);
    BelongToOpener(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().first().toStdString();
    return true;
}

void SetColorDialogResponder(TColorResponder responder) {
    ColorResponder() = std::move(responder);
}

void SetFileDialogResponder(TFileResponder responder) {
    FileResponder() = std::move(responder);
}

std::string FileDialogNameFilters(const std::string& filter) {
    return NameFilters(filter).join(";;").toStdString();
}

} // namespace vcl
