/*
 * Holds the wizard's fixed English texts as compile-time string constants. They cover page
 * captions, button captions, page labels, and the messages and forbidden-character sets the
 * directory and group pages use when they check what was typed. A "&" in a caption marks the next
 * letter as the access key. Texts with printf-style %s or %d need their arguments supplied in the
 * order the sentence implies.
 */
#pragma once

// The wizard's own texts. "[name]", "[name/ver]" and "[mb]" are filled in by
// ReplaceNameTags; "%s" by the code that uses the text.

namespace setup {

// Page captions, by logical page 0-7.
inline constexpr const char* kPageCaptions[8] = {"Welcome",
                                                 "License Agreement",
                                                 "Information",
                                                 "Select Destination Directory",
                                                 "Select Program Group",
                                                 "Ready to Install",
                                                 "Information",
                                                 "Setup Completed"};

// Buttons.
inline constexpr const char* kBackCaption = "< &Back";
inline constexpr const char* kNextCaption = "&Next >";
inline constexpr const char* kYesCaption = "&Yes";
inline constexpr const char* kNoCaption = "&No";
inline constexpr const char* kInstallCaption = "&Install";
inline constexpr const char* kFinishCaption = "&Finish";
// Cancel has no "&", so it gets no underlined access letter.
inline constexpr const char* kCancelCaption = "Cancel";

// Labels and boxes.
inline constexpr const char* kClickNextText = "Click Next to continue, or Cancel to exit Setup.";
inline constexpr const char* kLicenseLabel1Text =
    "Please read the following License Agreement. Use the scroll bar or press the Page Down key to view the "
    "rest of the agreement.";
inline constexpr const char* kLicenseLabel2Text =
    "Do you accept all the terms of the preceding License Agreement? If you choose No, Setup will close. To "
    "install [name], you must accept this agreement.";
inline constexpr const char* kInfoLabelText =
    "Please read the following important information before continuing.";
inline constexpr const char* kInfoClickLabelText = "When you are ready to continue with Setup, click Next.";
inline constexpr const char* kDiskSpaceText = "The program requires at least [mb] MB of disk space.";
inline constexpr const char* kNoIconsText = "Don't create any icons";
inline constexpr const char* kReadyText1 = "Setup is now ready to begin installing [name] on your computer.";
// The short form drops the advice to click Back, which is the part ReadyPageOffersBack decides on.
inline constexpr const char* kReadyText2Short = "Click Install to continue with the installation.";
inline constexpr const char* kReadyText2Long =
    "Click Install to continue with the installation, or click Back if you want to review or change any "
    "settings.";
inline constexpr const char* kFinishedText1 = "Setup has finished installing [name] on your computer.";
// This text begins with a space, so appending it to another sentence needs no separator.
inline constexpr const char* kFinishedIconsText =
    " The application may be launched by selecting the installed icons.";
inline constexpr const char* kFinishedText2 = "Click Finish to exit Setup.";
inline constexpr const char* kShowReadmeText = "Yes, I would like to view the README file";
inline constexpr const char* kYesRadioText = "&Yes, restart the computer now";
inline constexpr const char* kNoRadioText = "&No, I will restart the computer later";
inline constexpr const char* kSelectFolderText = "Select the %s you would like Setup to install [name] to:";
inline constexpr const char* kIconsLabelText =
    "Setup will add the program's icons to the following %s group.";
// Paragraphs are split by two CR LF pairs, which leaves a blank line between them.
inline constexpr const char* kWelcomeText =
    "Welcome to the [name] setup program. This will install [name/ver] on your computer.\r\n\r\nIt is "
    "strongly "
    "recommended that you close all other applications you have running before continuing. This will help "
    "prevent any conflicts during the installation process.\r\n\r\nClick Next to continue, or Cancel to exit "
    "Setup.";

// The directory page's checks.
inline constexpr const char* kUncPathMessage =
    "Setup cannot install to a UNC pathname. If you are trying to install to a network, you will need to map "
    "a "
    "network drive.";
// The doubled backslash is a single one in the string, so the example reads C:\APP.
inline constexpr const char* kFullPathMessage =
    "You must enter a full path with drive letter; for example:\r\nC:\\APP";
// The %s stands after a blank line, where the forbidden characters are listed.
inline constexpr const char* kBadDirCharsMessage =
    "The directory name cannot include any of the following characters after the colon:\r\n\r\n%s";
inline constexpr const char* kBadDriveMessage =
    "The drive you selected does not exist. Please select another.";
// The first %d is the space required and the second the space available, both in KB; the text ends
// as a yes/no question.
inline constexpr const char* kDiskSpaceMessage =
    "Setup requires at least %d KB of free space to install, but the selected drive only has %d KB "
    "available.\r\n\r\nDo you want to continue anyway?";
inline constexpr const char* kDiskSpaceCaption = "Not Enough Disk Space";
// The %s receives the directory path the user chose.
inline constexpr const char* kDirExistsMessage =
    "The directory %s already exists.\r\n\r\nWould you like to install to that directory anyway?";
inline constexpr const char* kDirExistsCaption = "Directory Exists";
// Characters a directory may not hold after "C:\", with and without the new shell.
inline constexpr const char* kBadDirCharsNewShell = "/:*?\"<>|";
// The old-shell set adds ",", "(", ")", "[" and "]" to the new-shell set. Neither set holds the
// backslash, which separates directories.
inline constexpr const char* kBadDirCharsOldShell = "/:*?\"<>|,()[]";

// The group page's checks.
inline constexpr const char* kNoGroupMessage = "You must enter a group name.";
inline constexpr const char* kBadGroupCharsMessage =
    "The group name cannot include any of the following characters:\r\n\r\n%s";
// The new-shell set is the directory set plus ","; the old-shell set adds the backslash as well,
// so only the new shell accepts one in a group name.
inline constexpr const char* kBadGroupCharsNewShell = "/:*?\"<>|,";
inline constexpr const char* kBadGroupCharsOldShell = "\\/:*?\"<>|,";

}  // namespace setup
