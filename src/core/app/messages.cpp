/*
 * Holds English and Chinese pairs for the program's messages and for two dialog-button captions.
 * Lookups use the numeric value of a Msg or CommonButton enumerator as the array position. Pick
 * returns the Chinese text only for language index 2, and the English text for every other index.
 */
#include "core/app/messages.h"

#include <array>
#include <utility>

namespace tevra {
namespace {

using Pair = std::pair<const char*, const char*>;

// Entries must stay in the same order as the Msg enumerators, since MessageText indexes by their
// numeric value; a new message needs both a new enumerator and an entry in the matching place,
// with the array size raised.
constexpr std::array<Pair, 16> kMessages = {{
    {"Read data from radio", "从对讲机读取数据"},
    {"Write data to radio", "向对讲机写入数据"},
    {"Completion percentage:", "完成进度:"},
    {"Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？"},
    {"Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？"},
    {"Model type is wrong. Overwrite?", "机型类型错误。"},
    {"Radio is killed,can't be written!", "对讲机被遥毙，不能写入！"},
    {"Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！"},
    {"Frequencys is wrong!", "频段类型错误！"},
    {"All data will be cleared.", "所有数据将被清空。"},
    {"file error.", "文件错误。"},
    {"file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"},
    {"File has been modify,save it now?", "当前文件已被修改，是否现在保存？"},
    {"Data File", "数据文件"},
    {"Frequency data will be cleared.", "频率数据将被清除。"},
    {"Warning", "警告"},
}};

// The order follows CommonButton: Close at 0, Help at 1.
constexpr std::array<Pair, 2> kButtons = {{
    {"&Close", "关闭(&C)"},
    {"&Help", "帮助(&H)"},
}};

const char* Pick(const Pair& p, int languageIndex) {
    return languageIndex == 2 ? p.second : p.first;
}

}  // namespace

std::string MessageText(Msg key, int languageIndex) {
    return Pick(kMessages[static_cast<std::size_t>(key)], languageIndex);
}

std::string FileErrorText(const WriteFailure& failure, int languageIndex) {
    // The file and reason go on a new line, joined with CRLF as in the other dialog texts.
    return MessageText(Msg::FileError, languageIndex) + "\r\n" + failure.file.string() + ": " +
           failure.reason;
}

std::string CommonButtonCaption(CommonButton button, int languageIndex) {
    return Pick(kButtons[static_cast<std::size_t>(button)], languageIndex);
}

}  // namespace tevra
