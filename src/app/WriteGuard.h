#pragma once

namespace app
{

class TDModule;
class UserPrompts;

// The writes a command may want of a database that is open read-only.
enum class Write { SaveCalculation, DeleteCalculations, AddCore, EditCore, DeleteCores };

// True, after telling the user why, when the database is open read-only and
// the command must not start; false when it may go on.
bool refusedAsReadOnly(const TDModule& data, UserPrompts& prompts, Write what);

} // namespace app
