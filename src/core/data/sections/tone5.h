#pragma once
#include "data/raw_record.h"

namespace tevra {

// Fields come with this section's codec.
struct Tone5Data : RawRecord<5607> {};

}  // namespace tevra
