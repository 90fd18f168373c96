#ifndef QUILLON_CORE_PROXY_KEYOPENING_H
#define QUILLON_CORE_PROXY_KEYOPENING_H

#include <cstdint>
#include <string>

class QWidget;

// The two checks that the document key and folder key openers make before a
// key is used, with the same messages for both kinds of key. A refusal is one
// modal warning (Ok only) with `parent` as its parent; nothing is sent then.
namespace keyopening {

// True when none of the conditions that stop a key (a validator's flags) is
// set; otherwise warns with the first failed one only and answers false.
bool ConditionsAllowOpening(std::uint64_t conditions, QWidget* parent);

// True when the key has no passcode (`encodedPasscode` empty) or the holder
// typed the right one on the keypad. A wrong passcode, a keypad closed without
// one and a stored passcode that is not a well-formed encoding all give the
// "Incorrect password!" warning, shown once the keypad is gone. A window that
// closes while the keypad waits ends the check with false and no warning.
bool PasscodeAllowsOpening(const std::string& encodedPasscode, QWidget* parent);

} // namespace keyopening

#endif
