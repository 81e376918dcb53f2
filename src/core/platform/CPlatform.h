#pragma once

class CUserPrompts;
class CDesktop;
class CFileSystem;

// The platform services one running program uses, passed by reference to whatever needs them.
struct CPlatform {
    CUserPrompts& prompts;
    CFileSystem& files;
    CDesktop& desktop;
};
