#pragma once
// The edits of a model's frame table: a copy of a frame inserted, a range of
// frames deleted, a block of frames moved. Only the frames' vertex arrays and
// names change; the working vertices, the triangles and the bones stay. Each
// edit builds its new arrays before it frees an old one, so std::bad_alloc
// leaves the model as it was.
#include <cstdint>
#include <string>

#include "Model.h"

namespace brv {

// Inserts at index `at` (0 ... num_frames) a copy of frame `source`'s vertex
// records (positions and flags) named `name` (bytes; the first 15 are kept).
// The frames from `at` on move up one index. False, with nothing changed,
// when the model holds kMaxFrames frames or an index is out of range.
bool InsertFrameCopy(TCompleteModel& model, int32_t at, int32_t source, const std::string& name);

// Deletes frames first ... last (inclusive); the later frames move down. False,
// with nothing changed, unless 0 <= first <= last < num_frames and at least
// one frame is left.
bool DeleteFrameRange(TCompleteModel& model, int32_t first, int32_t last);

// Whether the block first ... last fits with its first frame at the new index
// `target`: both ends are frames and target + (last - first) is one too. A
// block whose first frame lies after its last is nothing to move and fits.
bool FrameBlockFits(const TCompleteModel& model, int32_t first, int32_t last, int32_t target);

// Moves the block first ... last so that its first frame gets the new index
// `target` (an index of the final order, not an old frame number); the other
// frames keep their order around it. True when the order changed; false,
// with nothing changed, for a block that is empty, does not fit or lands
// where it was.
bool MoveFrameBlock(TCompleteModel& model, int32_t first, int32_t last, int32_t target);

}  // namespace brv
