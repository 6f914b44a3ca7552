#pragma once
// The bash completion and the man page's command list, made from the
// command table at build time so that neither can fall behind it.
#include <string>
#include <string_view>

namespace tevra {

// The completion script for tevra-cli: the commands, each one's options and
// the files its arguments take, and the values of the options that have a
// known set.
std::string BashCompletion();

// The man page's command list in roff: each command's usage and description.
std::string ManCommands();

// The man page from its template: @TEVRA_CLI_COMMANDS@ becomes the command
// list and @TEVRA_VERSION@ the version.
std::string ManPage(std::string_view templateText);

// `text` as roff prints it: hyphens as minus signs, backslashes escaped and a
// control character at the start of the line made plain.
std::string RoffText(std::string_view text);

}  // namespace tevra
