/*
 * Converts language texts and program messages to QString, reading them through the workspace's
 * paths and language state. It also decodes the radio's fixed-text bytes as GB18030.
 */
#include "ui/main/qt_texts.h"

#include <QStringDecoder>

#include "core/app/language.h"

namespace tevra {

QString LangText(const Workspace& ws, const char* section, int key) {
    return ToQ(LanguageText(ws.paths, ws.state, section, key));
}

QString MessageQ(const Workspace& ws, Msg key) {
    return ToQ(MessageText(key, ws.state.LanguageIndex));
}

QString FixedTextToQ(const std::string& bytes) {
    QStringDecoder decoder("GB18030");
    // If the GB18030 decoder is unavailable, or the bytes fail to decode, each byte becomes one
    // Latin-1 character, so the text still shows.
    if (!decoder.isValid()) return QString::fromLatin1(bytes.data(), bytes.size());
    QString text = decoder(QByteArray::fromStdString(bytes));
    return decoder.hasError() ? QString::fromLatin1(bytes.data(), bytes.size()) : text;
}

}  // namespace tevra
