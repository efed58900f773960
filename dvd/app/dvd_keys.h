#pragma once
// velmo-dvd's keys: the ones users of other players reach for, bound to the commands of the
// program's registry. The arrow keys and Enter move among and choose the disc menu's buttons,
// so seeking takes Shift with the arrows and the volume takes + and -.
#include "framework/skin/command_registry.h"

namespace korvel {

const QList<CommandKeys> &dvdKeys();

}  // namespace korvel
