/*
 * Packs a step name into one string of three fields separated by the unit separator character:
 * key, argKey and arg. It unpacks that string into text in the language of the moment.
 */
#include "ui/main/undo_step_name.h"

#include <QStringList>

#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"

namespace tevra {

namespace {
constexpr char kSeparator = '\x1f';  // never in a row label or a number
}

std::string EncodeStepName(const StepName& name) {
    return FromQ(QString::number(name.key) + kSeparator + QString::number(name.argKey) +
                 kSeparator + name.arg);
}

QString StepText(const Workspace& ws, const std::string& encoded) {
    const QStringList parts = ToQ(encoded).split(kSeparator);
    // A string without exactly three fields, one that EncodeStepName did not make, is shown as it
    // stands.
    if (parts.size() != 3) return ToQ(encoded);
    const int argKey = parts[1].toInt();
    const QString text = OtherText(ws, parts[0].toInt());
    // A text without %1 ignores the argument fields.
    if (!text.contains("%1")) return text;
    // A nonzero argKey fills %1 with that menu text, its accelerator mark removed. A zero argKey
    // fills it with the stored argument.
    return text.arg(argKey != 0 ? WithoutAccelerator(OtherText(ws, argKey)) : parts[2]);
}

}  // namespace tevra
