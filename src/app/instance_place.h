#pragma once

#include <string>

// Where this user's Lapmark can be found on Linux: its lock and its channel's socket. Plain
// system calls only, so the small `lapmark` program that sends commands finds the same place as
// the window's program without loading the toolkit.

/// The folder for the lock and the socket: the user's runtime folder as the system makes it, else
/// a folder of Lapmark's own in the user's cache, made if missing; "" when neither is the user's
/// alone. The launch's environment does not decide (but for the home), so every start finds the
/// same.
std::string InstanceFolder();

/// The name of this user's Lapmark: the settings folder decides, so two users, or two homes (as
/// the tests make), never find each other.
std::string InstanceName();
