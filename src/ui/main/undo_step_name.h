#pragma once
// An undo step is named by text numbers rather than by text, so the Edit
// menu names it in the language chosen since the step was made.
#include <QString>
#include <string>
#include <utility>

#include "core/data/workspace.h"

namespace tevra {

struct StepName {
    StepName(int key, QString arg = {}, int argKey = 0)
        : key(key), arg(std::move(arg)), argKey(argKey) {}

    int key;      // an OTHER text with at most one %1
    QString arg;  // %1 as it stands ...
    int argKey;   // ... or, when not 0, the menu text of this number
};

// The form the history keeps, and the text shown from it.
std::string EncodeStepName(const StepName& name);
QString StepText(const Workspace& ws, const std::string& encoded);

}  // namespace tevra
