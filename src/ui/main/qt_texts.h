#pragma once
// Language texts and program messages as Qt strings. The language files are
// UTF-8, so the bytes convert directly.
#include <QString>
#include <string>

#include "core/app/messages.h"
#include "core/data/workspace.h"
#include "core/io/visible_text.h"

namespace tevra {

inline QString ToQ(const std::string& s) {
    return QString::fromStdString(s);
}
// A name from outside the program (a process, a serial number, a device)
// with its control characters and stray bytes shown as \xNN.
inline QString VisibleQ(const std::string& s) {
    return QString::fromStdString(VisibleText(s));
}
inline std::string FromQ(const QString& s) {
    return s.toStdString();
}

QString LangText(const Workspace& ws, const char* section, int key);
inline QString OtherText(const Workspace& ws, int key) {
    return LangText(ws, "OTHER", key);
}
QString MessageQ(const Workspace& ws, Msg key);
// A fixed text's bytes (the radio's legacy code page, GB18030) for display;
// plain ASCII shows as it is.
QString FixedTextToQ(const std::string& bytes);

// The program's own title, used by message boxes without a title of their own.
inline constexpr const char* kAppTitle = "Tevra 2M";

}  // namespace tevra
