#pragma once

// The numbers of the string table entries the code loads itself (texts of template controls are
// named by the templates), sorted by number. CStringTable::Load(StringId::CloseQuestion).
namespace StringId {

inline constexpr int NotEnoughNewNames = 222;
inline constexpr int ApplicationName = 263;
inline constexpr int Cancel = 267;
inline constexpr int PathFailed = 268;
inline constexpr int NewPathFailed = 269;
inline constexpr int RenameFailed = 270;
inline constexpr int AbortRetryIgnoreQuestion = 271;
inline constexpr int ChooseFolderPlaceholder = 280;
inline constexpr int CloseQuestion = 286;
inline constexpr int ChooseFolderTitle = 291;
inline constexpr int FolderDepthOutOfRange = 295;

// Messages of the Rename Tools checks.
inline constexpr int StartNumberOutOfRange = 325;
inline constexpr int EnumerationMaskWithoutNumber = 326;
inline constexpr int NumberLengthOutOfRange = 330;
inline constexpr int OldEndingMissing = 342;
inline constexpr int NewEndingMissing = 343;
inline constexpr int ManipulationMaskWithoutName = 351;
inline constexpr int TextToAddMissing = 352;
inline constexpr int StartLettersNotLetters = 358;

inline constexpr int NamesWithLineBreaksLeftOut = 1300;
inline constexpr int ListingFiles = 1301;
inline constexpr int RenamingFiles = 1302;

// Descriptions of a failed rename: %1 is the path, %2 the new name or the system's description.
inline constexpr int RenameAccessDenied = 1310;
inline constexpr int RenameTargetExists = 1311;
inline constexpr int RenameNotFound = 1312;
inline constexpr int RenameOtherFileSystem = 1313;
inline constexpr int RenameNameTooLong = 1314;
inline constexpr int RenameInUse = 1315;
inline constexpr int RenameReadOnlyFileSystem = 1316;
inline constexpr int RenameDiskFull = 1317;
inline constexpr int RenameInvalidName = 1318;
inline constexpr int RenameBadCharacter = 1319;
inline constexpr int RenameNoSafeRename = 1320;
inline constexpr int RenameCaseNotKept = 1321;
inline constexpr int RenamePathNotFolder = 1322;
inline constexpr int RenameHardwareError = 1323;
inline constexpr int RenameOtherError = 1324;
inline constexpr int RenameLinkLoop = 1325;

inline constexpr int TextControlMissing = 1400;
inline constexpr int InvalidNewName = 1401;

// A bulk command refused because a new name would hold a line break: %1 the line, %2 its name.
inline constexpr int LineBreakInNewName = 1450;

// Captions before the About box's two links.
inline constexpr int SupportLinkCaption = 1500;
inline constexpr int ProjectLinkCaption = 1501;

// Renames that would reach another file or folder than the one listed, and paths too long.
inline constexpr int RenameNotListedFile = 1550;
inline constexpr int RenameFolderChanged = 1551;
inline constexpr int RenameReplacedWhileRenaming = 1552;
inline constexpr int RenameOtherFileKept = 1553;
inline constexpr int PathsFailed = 1554;

// The context menu of the text controls.
inline constexpr int EditUndo = 1700;
inline constexpr int EditRedo = 1701;
inline constexpr int EditCut = 1702;
inline constexpr int EditCopy = 1703;
inline constexpr int EditPaste = 1704;
inline constexpr int EditDelete = 1705;
inline constexpr int EditSelectAll = 1706;

// Closing while new names are not applied yet, whatever the close prompt setting says.
inline constexpr int CloseWithUnappliedNames = 1770;

// Apply refused because line %1, past the last file, holds a name.
inline constexpr int MoreNewNamesThanFiles = 1800;
// A listing stopped by the user: %1 the files it found before.
inline constexpr int ListingStopped = 1801;

// Clear, Refresh, Browse or a drop while new names are not applied yet.
inline constexpr int DiscardUnappliedNames = 1820;

} // namespace StringId
