// What every demo book's cover shares: its size and its gold lettering.
#pragma once

#include "registry.h"

#include <string>

namespace cover {

constexpr int COVER_W = 420, COVER_H = 600;

// The series line at the top, the title over two lines from titleY (sized so
// that the second line fits), and a flourish at the foot.
void lettering(ArtContext& ctx, Canvas& c, const std::string& series, const std::string& title1,
               const std::string& title2, float titleY);

} // namespace cover
