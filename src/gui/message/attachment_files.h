// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QMimeType>
#include <QString>

namespace lettora::gui {

// The media type an attachment is taken for: its stated type, or by its name when the
// message says nothing more useful than a generic binary type.
QMimeType attachmentMimeType(const QString& name, const QString& mediaType);

// Whether opening a file of this type can run code: programs, scripts, launchers, Java
// archives, installers and the like. Such a file is opened only after a warning.
bool mayRunCode(const QMimeType& type);

// The desktop theme's icon for the type, else the style's icon for a file.
QIcon attachmentIcon(const QMimeType& type);

}  // namespace lettora::gui
