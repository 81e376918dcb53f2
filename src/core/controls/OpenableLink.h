#pragma once

#include <QString>

// The address a link target may be opened as, or empty when it must not be opened. Link texts
// can come from anywhere, so only web, file transfer, mail and ed2k addresses are opened, never a
// local file or a program; a target that starts with "www." or "ftp." gets its scheme first.
QString OpenableLink(const QString& target);
