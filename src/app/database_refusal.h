#pragma once

#include <QString>

#include <exception>

// A refusal by the database reaches the user as one sentence in the
// interface language that says what to do; the technical message (the
// statement, the table and key, the database's own text) goes to the error
// log only. This is the one place that knows which refusals have a sentence.

// The sentence for an error the database raised: characters the database
// cannot hold (naming the characters and the field), a change that collided
// with another workstation, a lost connection. Empty for any other error,
// which keeps its own message.
QString DatabaseRefusalText(const std::exception &error);

// What an error box shows for the error: the refusal's sentence, else the
// error's own message.
QString UserErrorText(const std::exception &error);

// The error's own message (the technical one, for the log).
QString TechnicalErrorText(const std::exception &error);
