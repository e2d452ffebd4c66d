#pragma once
// The text a message shows, for every sink that shows or prints messages.

#include <string>

#include "resources/strings.h"

struct Message;

// The text `message` shows in `program`: the text it carries (always, for an
// id of 0), or else the program's text of its id with its argument put in.
// A part the three programs share names its own text beside an id whose
// text differs between the programs' tables.
std::string MessageText(const Message& message, Program program);
