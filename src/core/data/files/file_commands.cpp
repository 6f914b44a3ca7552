/*
 * Runs the file commands a user invokes, asking each question through Prompt and leaving the file
 * work to the configuration functions. Unsaved changes are detected with IsModified and offered
 * for saving through CommandSave. CommandSave sends an untitled configuration to CommandSaveAs and
 * its dialog. CommandInitialise is CommandNew with SilentNew set for the call, which skips the
 * clear-all question and turns Cancel on the save offer into going ahead.
 */
#include "core/data/files/file_commands.h"

#include "core/app/language.h"
#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/configuration_commands.h"

namespace tevra {
namespace {

std::string Message(const Workspace& ws, Msg key) {
    return MessageText(key, ws.state.LanguageIndex);
}

// Offers to save unsaved changes before new or initialise. Returns false when
// the command must stop: the user wanted the changes saved and they were
// not, or (with no further question to come) cancelled.
bool OfferSaveBeforeNew(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs) {
    if (!IsModified(ws)) return true;
    auto text = LanguageText(ws.paths, ws.state, "MSG", text::msg::kSaveChanges);
    switch (prompt.Ask(text, Buttons::YesNoCancel, Icon::Exclamation)) {
        case Answer::Yes:
            // A failed or cancelled save stops the command, so the changes are not cleared away.
            return CommandSave(ws, prompt, dialogs);
        case Answer::Cancel:
            // Cancel stops a normal new; in silent mode it goes ahead as No does.
            return !ws.state.SilentNew;
        default:
            return true;
    }
}

}  // namespace

std::string ConfigurationFileFilter(int languageIndex) {
    return MessageText(Msg::DataFile, languageIndex) + " (*.dat)|*.dat";
}

std::string OverwriteQuestion(const Workspace& ws) {
    const auto& path = ws.files.DataFileName;
    // Either separator counts, so C:\cfg\a.dat and cfg/a.dat both give a.dat; a name with no
    // separator is used whole.
    auto slash = path.find_last_of("/\\");
    auto name = slash == std::string::npos ? path : path.substr(slash + 1);
    return "\"" + name + "\"" + Message(ws, Msg::Overwrite);
}

bool CommandNew(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs) {
    // Cleared so this command loads the initial file even when the start-up form had it set.
    ws.state.SkipInitFile = false;
    if (!OfferSaveBeforeNew(ws, prompt, dialogs)) return false;
    if (!ws.state.SilentNew &&
        prompt.Ask(Message(ws, Msg::ClearAll), Buttons::OkCancel, Icon::Exclamation) != Answer::Ok)
        return false;
    NewConfiguration(ws, prompt);
    return true;
}

bool CommandInitialise(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs) {
    // SilentNew is cleared again whatever CommandNew returns, so later commands ask their
    // questions normally.
    ws.state.SilentNew = true;
    bool done = CommandNew(ws, prompt, dialogs);
    ws.state.SilentNew = false;
    return done;
}

bool CommandOpen(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs) {
    if (IsModified(ws)) {
        auto answer =
            prompt.Ask(Message(ws, Msg::SaveModified), Buttons::YesNoCancel, Icon::Exclamation);
        if (answer == Answer::Cancel) return false;
        // Opening over changes the user wanted saved would lose them.
        if (answer == Answer::Yes && !CommandSave(ws, prompt, dialogs)) return false;
    }
    // A missing dialog callback is treated like a cancelled dialog.
    auto path = dialogs.chooseOpen ? dialogs.chooseOpen() : std::nullopt;
    return path && OpenConfiguration(ws, *path, prompt);
}

bool CommandSave(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs) {
    // An untitled configuration gets the save dialog instead of the overwrite question.
    if (ws.files.Untitled) return CommandSaveAs(ws, prompt, dialogs);
    if (prompt.Ask(OverwriteQuestion(ws), Buttons::OkCancel, Icon::Question) != Answer::Ok)
        return false;
    return SaveConfiguration(ws, prompt);
}

bool CommandExit(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs) {
    if (!IsModified(ws)) return true;
    auto text = LanguageText(ws.paths, ws.state, "OTHER", text::other::kSaveBeforeExit);
    switch (prompt.Ask(text, Buttons::YesNoCancel, Icon::Exclamation)) {
        case Answer::Yes:
            return CommandSave(ws, prompt, dialogs);
        case Answer::No:
            return true;
        // Cancel, or any other answer, keeps the program open.
        default:
            return false;
    }
}

bool CommandSaveAs(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs) {
    auto path = dialogs.chooseSave ? dialogs.chooseSave(ws.files.DataFileName) : std::nullopt;
    if (!path) return false;
    // DataFileName must hold the new path during the save, since the write targets it. On failure
    // the old name comes back so the target stays unchanged.
    auto previous = ws.files.DataFileName;
    ws.files.DataFileName = *path;
    if (SaveConfiguration(ws, prompt)) return true;
    ws.files.DataFileName = previous;
    return false;
}

}  // namespace tevra
