#pragma once

namespace wms {

// How many refusals (boxes with the Critical icon) the program has said so
// far: a Save that said one is no save taken, whatever answers the database
// gave while it ran (a read of a status, a timer's call during its box).
int refusalsShown();

} // namespace wms
