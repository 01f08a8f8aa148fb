#pragma once
// The scenario commands of qzc: compile sources into a content file, turn a
// content file back into sources, check a scenario against the rules the game
// hard-codes, and draw a maze level.

#include "commands.h"

namespace qz::qzc {

int RunBuild(const CommandIo& io);  // build DIR -o QZ2.DAT
int RunDump(const CommandIo& io);   // dump QZ2.DAT DIR
int RunCheck(const CommandIo& io);  // check DIR|QZ2.DAT
int RunMap(const CommandIo& io);    // map QZ2.DAT LEVEL -o FILE.png
int RunSim(const CommandIo& io);    // sim QZ2.DAT [options]

}  // namespace qz::qzc
