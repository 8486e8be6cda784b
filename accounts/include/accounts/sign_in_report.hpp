#pragma once
// What every successful sign-in does with the backend's reply, shared by the mobile and the two
// social ways in.
#include "identity/backend_post.hpp"

// "response_type" reads ERROR once upper-cased.
bool IsErrorReply(const BackendReply& reply);

// UserManager::SetID with "ResponseDetail" "UserId"; false (nothing stored) when it is missing.
bool StoreUserId(const BackendReply& reply);

// Tracking (0, eventId), the session's time tracking and, with `push`, the push cohort. These
// are reports only: a failure inside them never stops the sign-in.
void ReportSignIn(int eventId, bool push = true);
