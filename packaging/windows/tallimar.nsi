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
; administrator's rights, the installer and the uninstaller start themselves once more with them,
; wait for that instance and end with its exit status); there cfg.ini goes to each user's
; %LOCALAPPDATA%\tallimar, as the program does in any folder it cannot write. /S installs
; silently; /D=folder (last on the command line) chooses the folder.
; One copy is registered at a time. The copy installed the same way (for this user, or for all
; users) is removed by its own uninstaller first, wherever it is, which removes its files, its
; shortcuts and its uninstall entry; its cfg.ini, which no installer or uninstaller touches, stays,
; and the details say where. A copy installed the other way is refused with a message that names
; it: removing it takes rights this installer does not have, or is another account's.
;
; With TALLIMAR_TEST_HOOKS defined (make-installer --test-hooks, never for release), what Wine
; cannot show is observable: TALLIMAR_TEST_ACCOUNT and TALLIMAR_TEST_ELEVATED_ACCOUNT stand for the
; account type Windows reports before and after elevation (Wine reports "Admin" for everyone), and
; every decision below is written as a line to the file TALLIMAR_TEST_LOG names.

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
Var Elevated
Var SettingsFile
Var UninstalledMessage
!ifdef TALLIMAR_TEST_HOOKS
  Var TestLogFile
!endif

; A line in the test log (test builds only).
!macro TestLog TEXT
  !ifdef TALLIMAR_TEST_HOOKS
    ReadEnvStr $TestLogFile TALLIMAR_TEST_LOG
    ${If} $TestLogFile != ""
      FileOpen $TestLogFile $TestLogFile a
      FileSeek $TestLogFile 0 END
      FileWrite $TestLogFile "${TEXT}$\r$\n"
      FileClose $TestLogFile
    ${EndIf}
  !endif
!macroend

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
!define MUI_FINISHPAGE_RUN_FUNCTION StartTallimar
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(UninstalledTitle)"
!define MUI_FINISHPAGE_TEXT "$UninstalledMessage"
!insertmacro MUI_UNPAGE_FINISH

; The first language is the one a system in neither language gets.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString LocalRegisterShortcut ${LANG_ENGLISH} "Tallimar Local Register"
LangString LocalRegisterShortcut ${LANG_SIMPCHINESE} "Tallimar 本地登记库"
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

LangString OtherScopeInstalledAllUsers ${LANG_ENGLISH} "Tallimar is already installed for all users in $R5.$\r$\n$\r$\nTo upgrade that copy, run the installer with /ALLUSERS. To install Tallimar for you alone, uninstall that copy first (Settings > Apps)."
LangString OtherScopeInstalledAllUsers ${LANG_SIMPCHINESE} "Tallimar 已为所有用户安装在 $R5。$\r$\n$\r$\n要升级该副本，请使用 /ALLUSERS 运行安装程序。要只为您自己安装，请先卸载该副本（设置 > 应用）。"
LangString OtherScopeInstalledCurrentUser ${LANG_ENGLISH} "Tallimar is already installed for this user in $R5.$\r$\n$\r$\nTo upgrade that copy, run the installer without /ALLUSERS. To install Tallimar for all users, uninstall that copy first (Settings > Apps)."
LangString OtherScopeInstalledCurrentUser ${LANG_SIMPCHINESE} "Tallimar 已为此用户安装在 $R5。$\r$\n$\r$\n要升级该副本，请不带 /ALLUSERS 运行安装程序。要为所有用户安装，请先卸载该副本（设置 > 应用）。"
LangString OldCopyNotRemoved ${LANG_ENGLISH} "The copy of Tallimar in $R0 could not be uninstalled (exit status $R1)."
LangString OldCopyNotRemoved ${LANG_SIMPCHINESE} "无法卸载位于 $R0 的 Tallimar（退出状态 $R1）。"
LangString OldSettingsKept ${LANG_ENGLISH} "Your settings file stays where it was: $R0\cfg.ini"
LangString OldSettingsKept ${LANG_SIMPCHINESE} "您的设置文件保留在原处：$R0\cfg.ini"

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

; Starts this program once more with the administrator's rights, which Windows asks the user for,
; waits for that instance and ends with its exit status, so that "start /wait setup.exe /S
; /ALLUSERS" in a deployment script sees the real result. $R4: the parameters. Returns only when
; Windows did not start it (the user said No).
!macro RunElevatedFunction PREFIX
Function ${PREFIX}RunElevated
  !insertmacro TestLog "elevate $EXEPATH $R4"
  StrCpy $R5 "$EXEPATH"
  ; SHELLEXECUTEINFOW as 64-bit Windows lays it out, padding included: SEE_MASK_NOCLOSEPROCESS
  ; (0x40) for the process handle, the verb "runas", SW_SHOWNORMAL (1).
  System::Call '*(i 112, i 0x40, p 0, w "runas", w r15, w r14, p 0, i 1, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r1'
  System::Call 'shell32::ShellExecuteExW(p r1) i .r2'
  System::Call '*$1(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r3)'
  System::Free $1
  ${If} $2 = 0
  ${OrIf} $3 = 0
    Return
  ${EndIf}
  System::Call 'kernel32::WaitForSingleObject(p r3, i -1) i'
  System::Call 'kernel32::GetExitCodeProcess(p r3, *i 0 r4) i'
  System::Call 'kernel32::CloseHandle(p r3) i'
  !insertmacro TestLog "elevated instance ended with $4"
  SetErrorLevel $4
  Quit
FunctionEnd
!macroend
!insertmacro RunElevatedFunction ""
!insertmacro RunElevatedFunction "un."

; /ALLUSERS: every user's Start menu, the machine's uninstall key, Program Files. Anything else:
; this user's. Sets the shell folders and SHCTX accordingly. NSIS hands on no /D= (installer) or
; _?= (uninstaller) in $CMDLINE: they go last on the elevated instance's command line as $INSTDIR.
!macro ChooseInstallMode
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ELEVATED" $R3
  ${If} ${Errors}
    StrCpy $Elevated 0
  ${Else}
    StrCpy $Elevated 1
  ${EndIf}
  !insertmacro TestLog "instance $EXEPATH parameters [$R0] folder [$INSTDIR] elevated $Elevated"
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${If} ${Errors}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${Else}
    !insertmacro AccountType $R2
    !insertmacro TestLog "account $R2"
    ${If} $R2 != "Admin"
      ; Started without the administrator's rights (as Settings starts an uninstaller): once more
      ; with them; a second start without them gives up.
      ${If} $Elevated == 0
        !ifdef __UNINSTALL__
          StrCpy $R4 "/ELEVATED $R0 _?=$INSTDIR"
          Call un.RunElevated
        !else
          StrCpy $R4 "/ELEVATED $R0"
          ${If} $INSTDIR != ""
            StrCpy $R4 "$R4 /D=$INSTDIR"
          ${EndIf}
          Call RunElevated
        !endif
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

; What UserInfo says of this process's account: "Admin", "Power", "User" or "Guest".
!macro AccountType VAR
  UserInfo::GetAccountType
  Pop ${VAR}
  !ifdef TALLIMAR_TEST_HOOKS
    Push $R9
    ${If} $Elevated == 1
      ReadEnvStr $R9 TALLIMAR_TEST_ELEVATED_ACCOUNT
    ${Else}
      ReadEnvStr $R9 TALLIMAR_TEST_ACCOUNT
    ${EndIf}
    ${If} $R9 != ""
      StrCpy ${VAR} $R9
    ${EndIf}
    Pop $R9
  !endif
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
  Call RefuseOtherScopeCopy
FunctionEnd

; A copy installed the other way would stay registered beside this one. Its uninstaller needs the
; administrator's rights (all users), or belongs to the account whose registry holds it (this user).
Function RefuseOtherScopeCopy
  ${If} $AllUsers == 1
    ReadRegStr $R5 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R6 "$(OtherScopeInstalledCurrentUser)"
  ${Else}
    ReadRegStr $R5 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R6 "$(OtherScopeInstalledAllUsers)"
  ${EndIf}
  ${If} $R5 == ""
    Return
  ${EndIf}
  !insertmacro TestLog "refused: installed the other way in $R5"
  MessageBox MB_ICONSTOP|MB_OK "$R6" /SD IDOK
  ; Installation aborted by the script.
  SetErrorLevel 2
  Quit
FunctionEnd

; The copy installed the same way removes its own files (its uninstaller knows them, also those this
; version no longer has), its shortcuts and its uninstall entry, wherever it is; cfg.ini stays. Run
; in place (_?=), the old uninstaller leaves itself and its folder, which go here when the copy moves.
Function RemoveInstalledCopy
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == ""
  ${OrIfNot} ${FileExists} "$R0\uninstall.exe"
    Return
  ${EndIf}
  DetailPrint "$R0\uninstall.exe"
  !insertmacro TestLog "uninstall the copy in $R0"
  ${If} $AllUsers == 1
    ExecWait '"$R0\uninstall.exe" /S /ALLUSERS _?=$R0' $R1
  ${Else}
    ExecWait '"$R0\uninstall.exe" /S _?=$R0' $R1
  ${EndIf}
  ${If} $R1 != 0
    MessageBox MB_ICONSTOP|MB_OK "$(OldCopyNotRemoved)" /SD IDOK
    Abort
  ${EndIf}
  ${If} $R0 == $INSTDIR
    Return
  ${EndIf}
  Delete "$R0\uninstall.exe"
  RMDir "$R0"
  ${If} ${FileExists} "$R0\cfg.ini"
    DetailPrint "$(OldSettingsKept)"
    !insertmacro TestLog "settings kept in $R0\cfg.ini"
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
  CreateShortcut "$SMPROGRAMS\$(LocalRegisterShortcut).lnk" "$INSTDIR\tallimar-local-register.exe" "" \
    "$INSTDIR\tallimar-local-register.exe" 0 SW_SHOWNORMAL "" "$(LocalRegisterShortcut)"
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

; After an all-users install the installer holds the administrator's token, possibly another
; account's: the program started from here would run with it and could write cfg.ini into Program
; Files, where normal runs never read it. Only a per-user install, whose installer runs as the
; desktop's user without elevation, offers to start it.
Function FinishPageShow
  ${If} $AllUsers == 1
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    !insertmacro TestLog "finish page: start not offered"
  ${Else}
    !insertmacro TestLog "finish page: start offered, as the installer's user"
  ${EndIf}
FunctionEnd

; The box is hidden after an all-users install; should it be ticked all the same, nothing starts.
Function StartTallimar
  ${If} $AllUsers == 1
    Return
  ${EndIf}
  !insertmacro TestLog "start $INSTDIR\tallimar.exe"
  Exec '"$INSTDIR\tallimar.exe"'
FunctionEnd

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
  ; Under either name: the uninstaller may speak another language than the installer did.
  Delete "$SMPROGRAMS\Tallimar Local Register.lnk"
  Delete "$SMPROGRAMS\Tallimar 本地登记库.lnk"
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
