#include "ui/dialogs/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/text_numbers.h"
#include "tevra_version.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// System-information tools tried in order.
constexpr const char* kSysInfoTools[] = {"hardinfo2", "hardinfo", "gnome-system-monitor",
                                         "ksysguard", "xfce4-taskmanager"};

// Each label gets an object name and word wrap, so long translated lines wrap inside the dialog
// instead of widening it.
QLabel* AddLabel(QVBoxLayout* layout, const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(const Workspace& ws, Prompt& prompt, QWidget* parent)
    : QDialog(parent), ws_(ws), prompt_(prompt) {
    setObjectName("frmAbout");
    setWindowTitle(QString(kAppTitle));
    // FitTitle runs after the title text is set, since it works on the dialog itself.
    FitTitle(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QVBoxLayout;
    auto* title = AddLabel(text, "lblTitle", QString(kAppTitle));
    QFont big = title->font();
    // The title font is the label's own font enlarged by 6 points, so it follows the user's base
    // font size.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    AddLabel(text, "lblVersion",
             OtherText(ws, text::other::kVersion) + " " + QString(kTevraVersion));
    AddLabel(text, "lblDescription", OtherText(ws, text::other::kAboutLine1));
    AddLabel(text, "lblDisclaimer", OtherText(ws, text::other::kAboutLine2));
    auto* ok = new QPushButton(OtherText(ws, text::other::kOk), this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* sysInfo = new QPushButton(OtherText(ws, text::other::kSystemInfoButton), this);
    sysInfo->setObjectName("cmdSysInfo");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo, &QPushButton::clicked, this, &AboutDialog::StartSysInfo);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);
    // The width is at least 60 average characters of the dialog's font, or the layout's own
    // minimum if that is larger.
    setMinimumWidth(std::max(minimumWidth(), fontMetrics().averageCharWidth() * 60));
}

void AboutDialog::StartSysInfo() {
    // List order decides which tool opens: the first one that is both found and starts ends the
    // search, and a tool found but failing to start falls through to the next.
    for (const char* tool : kSysInfoTools) {
        QString path = QStandardPaths::findExecutable(tool);
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    QStringList tried;
    for (const char* tool : kSysInfoTools) tried << tool;
    // The tried names are joined with ", " into the text's %1, for example "hardinfo2, hardinfo,
    // gnome-system-monitor, ksysguard, xfce4-taskmanager".
    prompt_.Tell(FromQ(OtherText(ws_, text::other::kSystemInfoMissing).arg(tried.join(", "))));
}

}  // namespace tevra
