; The Windows installer of Tallimar, built by packaging/windows/make-installer with NSIS (Debian's
; nsis, 64-bit Unicode stubs). Its pages are in Simplified Chinese on a Chinese Windows and in
; English elsewhere.
;
; make-installer defines: VERSION (0.1), VERSION_QUAD (0.1.0.0), ICON, SIDE_BITMAP, OUTFILE, COPYRIGHT,
; SIZE_KB (the installed files), FILES and UNFILES (the lists of what to install and remove).
;
; By default it installs for the user who runs it, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tallimar, where cfg.ini beside tallimar.exe stays writable. With
; /ALLUSERS an administrator installs for every user into Program Files (started without the
; administrator's rights, the installer and the uninstaller ask Windows for them);
; there cfg.ini goes to each user's %LOCALAPPDATA%\tallimar, as the program does in any folder it
; cannot write. /S installs silently; /D=folder (last on the command line) chooses the folder.
; An installed copy is upgraded in place: its own uninstaller removes its files first, and cfg.ini,
; which no installer or uninstaller touches, stays.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestDPIAware true
ManifestLongPathAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Tallimar"
!define PUBLISHER "The Tallimar developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallimar"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; No InstallDir: $INSTDIR is empty in .onInit unless /D= gave a folder, and .onInit chooses it.
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

Var AllUsers
Var SettingsFile
Var UninstalledMessage

; ---------------------------------------------------------------------------------------------
; Pages

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE_BITMAP}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tallimar.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunTallimar)"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(UninstalledTitle)"
!define MUI_FINISHPAGE_TEXT "$UninstalledMessage"
!insertmacro MUI_UNPAGE_FINISH

; The first language is the one a system in neither language gets.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString ProgramSection ${LANG_ENGLISH} "Tallimar"
LangString ProgramSection ${LANG_SIMPCHINESE} "Tallimar"
LangString ProgramDescription ${LANG_ENGLISH} "The program, its tools and the Start menu entry."
LangString ProgramDescription ${LANG_SIMPCHINESE} "程序、附带工具和“开始”菜单项。"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopSection ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString DesktopDescription ${LANG_ENGLISH} "A shortcut to Tallimar on the desktop."
LangString DesktopDescription ${LANG_SIMPCHINESE} "在桌面上创建 Tallimar 的快捷方式。"
LangString RunTallimar ${LANG_ENGLISH} "&Start Tallimar"
LangString RunTallimar ${LANG_SIMPCHINESE} "运行 Tallimar(&S)"
LangString AdministratorNeeded ${LANG_ENGLISH} "Tallimar for all users (/ALLUSERS) is installed and uninstalled by an administrator. Without /ALLUSERS the installer installs Tallimar for you alone, without administrator rights."
LangString AdministratorNeeded ${LANG_SIMPCHINESE} "为所有用户（/ALLUSERS）安装或卸载 Tallimar 需要管理员权限。不带 /ALLUSERS 时，安装程序只为您自己安装，无需管理员权限。"
LangString UninstalledTitle ${LANG_ENGLISH} "Tallimar has been uninstalled"
LangString UninstalledTitle ${LANG_SIMPCHINESE} "Tallimar 已卸载"
LangString UninstalledKept ${LANG_ENGLISH} "Tallimar has been removed from your computer.$\r$\n$\r$\nYour settings file has been kept:$\r$\n$SettingsFile$\r$\n$\r$\nA later installation reads it again. Delete it yourself if you no longer need it."
LangString UninstalledKept ${LANG_SIMPCHINESE} "Tallimar 已从您的计算机上删除。$\r$\n$\r$\n您的设置文件已保留：$\r$\n$SettingsFile$\r$\n$\r$\n以后重新安装时会继续使用它。如果不再需要，请自行删除。"

LangString UninstalledNothingKept ${LANG_ENGLISH} "Tallimar has been removed from your computer. It had written no settings file."
LangString UninstalledNothingKept ${LANG_SIMPCHINESE} "Tallimar 已从您的计算机上删除。它没有写过设置文件。"

; What Explorer's Details tab shows of the installer (and of the uninstaller it writes).
VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
!macro VersionKeys LANG DESCRIPTION
  VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION_QUAD}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "${COPYRIGHT}"
  VIAddVersionKey /LANG=${LANG} "OriginalFilename" "${OUTFILE_NAME}"
!macroend
!insertmacro VersionKeys ${LANG_SIMPCHINESE} "Tallimar ${VERSION} 安装程序"
!insertmacro VersionKeys ${LANG_ENGLISH} "Tallimar ${VERSION} Setup"

; ---------------------------------------------------------------------------------------------
; Install

; /ALLUSERS: every user's Start menu, the machine's uninstall key, Program Files. Anything else:
; this user's. Sets the shell folders and SHCTX accordingly.
!macro ChooseInstallMode
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${If} ${Errors}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${Else}
    UserInfo::GetAccountType
    Pop $R2
    ${If} $R2 != "Admin"
      ; Started without the administrator's rights (as Settings starts an uninstaller): once more
      ; with them, which Windows asks the user for; a second start without them gives up.
      ClearErrors
      ${GetOptions} $R0 "/ELEVATED" $R3
      ${If} ${Errors}
        !ifdef __UNINSTALL__
          ExecShell "runas" "$INSTDIR\uninstall.exe" "/ELEVATED $R0"
        !else
          ExecShell "runas" "$EXEPATH" "/ELEVATED $R0"
        !endif
        ${IfNot} ${Errors}
          Quit
        ${EndIf}
      ${EndIf}
      MessageBox MB_ICONSTOP|MB_OK "$(AdministratorNeeded)" /SD IDOK
      ; ERROR_ELEVATION_REQUIRED
      SetErrorLevel 740
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${EndIf}
!macroend

; The folder, unless /D= named one: where the copy installed the same way (for this user, or for
; all users) is, so that an upgrade goes over it; else this user's programs folder, or Program Files.
Function .onInit
  !insertmacro ChooseInstallMode
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
  ${AndIf} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\Tallimar"
  ${ElseIf} $INSTDIR == ""
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Tallimar"
  ${EndIf}
FunctionEnd

; The copy already installed in the folder removes its own files (its uninstaller knows them, also
; those this version no longer has), its shortcuts and its uninstall entry; cfg.ini stays.
Function RemoveInstalledCopy
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 != $INSTDIR
  ${OrIfNot} ${FileExists} "$INSTDIR\uninstall.exe"
    Return
  ${EndIf}
  DetailPrint "$INSTDIR\uninstall.exe"
  ${If} $AllUsers == 1
    ExecWait '"$INSTDIR\uninstall.exe" /S /ALLUSERS _?=$INSTDIR'
  ${Else}
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  ${EndIf}
FunctionEnd

Section "$(ProgramSection)" SectionProgram
  SectionIn RO
  Call RemoveInstalledCopy
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tallimar.lnk" "$INSTDIR\tallimar.exe" "" "$INSTDIR\tallimar.exe" 0 \
    SW_SHOWNORMAL "" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallimar.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${If} $AllUsers == 1
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /ALLUSERS'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /ALLUSERS /S'
  ${Else}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ${EndIf}
SectionEnd

Section /o "$(DesktopSection)" SectionDesktop
  CreateShortcut "$DESKTOP\Tallimar.lnk" "$INSTDIR\tallimar.exe" "" "$INSTDIR\tallimar.exe" 0 \
    SW_SHOWNORMAL "" "${PRODUCT}"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "$(ProgramDescription)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "$(DesktopDescription)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; ---------------------------------------------------------------------------------------------
; Uninstall

Function un.onInit
  !insertmacro ChooseInstallMode
FunctionEnd

; The program's files, shortcuts and uninstall entry go; the user's cfg.ini stays, beside
; tallimar.exe or in %LOCALAPPDATA%\tallimar, and with it the folder.
Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\Tallimar.lnk"
  Delete "$DESKTOP\Tallimar.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  RMDir "$INSTDIR"
  SetShellVarContext current
  ${If} ${FileExists} "$INSTDIR\cfg.ini"
    StrCpy $SettingsFile "$INSTDIR\cfg.ini"
    StrCpy $UninstalledMessage "$(UninstalledKept)"
  ${ElseIf} ${FileExists} "$LOCALAPPDATA\tallimar\cfg.ini"
    StrCpy $SettingsFile "$LOCALAPPDATA\tallimar\cfg.ini"
    StrCpy $UninstalledMessage "$(UninstalledKept)"
  ${Else}
    StrCpy $UninstalledMessage "$(UninstalledNothingKept)"
  ${EndIf}
SectionEnd
