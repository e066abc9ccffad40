// The program's four dialogs and the ids of the controls their procedures look up.
#pragma once

#include "platform/types.h"

constexpr WORD kChangePasswordDialog = 2000;
constexpr WORD kPasswordPromptDialog = 2001;
constexpr WORD kInvalidPasswordDialog = 2002;
constexpr WORD kConfigurationDialog = 2003;

// The configuration dialog.
constexpr int kIdWaveBox = 1002;
constexpr int kIdSetPasswordButton = 109;
constexpr int kIdProtectedBox = 108;
constexpr int kIdNotice = 1003;
constexpr int kIdLicenceNotice = 1004;

// The password prompt and the invalid-password dialog.
constexpr int kIdPromptLabel = 103;
constexpr int kIdPromptPassword = 107;
constexpr int kIdDialogIcon = 108;

// The change-password dialog.
constexpr int kIdOldLabel = 100;
constexpr int kIdNewLabel = 101;
constexpr int kIdRetypeLabel = 102;
constexpr int kIdOldPassword = 104;
constexpr int kIdNewPassword = 105;
constexpr int kIdRetypePassword = 106;
constexpr int kIdHelpButton = 109;
