; The installer of one product of the suite or, with UPDATER defined, its
; updater. The build passes the product's catalogue row and the files to pack
; with makensis -D (cmake/Installer.cmake):
;   PRODUCT        catalogue row, 1 to 6 (the setup program is SetupN.exe)
;   DISPLAY_NAME   the product's name as the user sees it
;   PROGRAM_FILE   file name of the product's program
;   FOLDER         the product's fixed folder; SUITE_FOLDER the folder above it
;   VERSION        the version shown in "Add or remove programs"; VERSION4 the
;                  same in four parts, for the package's version block
;   PROGRAM, SETUP, LINK_TARGET   the program, the setup program and the
;                  uninstaller's shortcut removal (LinkTarget.exe) to pack
;   PRODUCT_64BIT  defined when the packed programs are 64-bit
;   OUTFILE        the package to write
;   FINALIZE_UNINSTALLER, FINALIZE_PACKAGE   commands run on the uninstaller
;                  and on the package once written, optional
; The text of this file is UTF-8 (makensis -INPUTCHARSET UTF8).

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
; An administrator installs for every user; anyone else for themselves.
RequestExecutionLevel highest

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

!define SETUP_FILE "Setup${PRODUCT}.exe"
!define UNINSTALLER "Desinstalar.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Bilmex ${DISPLAY_NAME}"
!define TARGET_PATH "${FOLDER}\${PROGRAM_FILE}"
!ifdef UPDATER
  !define START_MODE 2
!else
  !define START_MODE 0
!endif

Name "${DISPLAY_NAME}"
OutFile "${OUTFILE}"
; The packed files keep no time of their own (they get the time they are
; installed), so a package is the same bytes whenever it is built. The release
; build signs the uninstaller before it is packed and the package once it is
; written (cmake/Release.cmake gives the commands).
SetDateSave off
!ifdef FINALIZE_UNINSTALLER
  !uninstfinalize '${FINALIZE_UNINSTALLER} "%1"' = 0
!endif
!ifdef FINALIZE_PACKAGE
  !finalize '${FINALIZE_PACKAGE} "%1"' = 0
!endif
; The folder is fixed: the setup's start mode 0 and the stored shortcut
; templates both name it, so there is no folder page.
InstallDir "${FOLDER}"
BrandingText "Bilmex"
!ifdef UPDATER
  Caption "Atualização do ${DISPLAY_NAME}"
  ; The button that starts the work says what it does.
  InstallButtonText "Atualizar"
!endif

; ---- Pages ------------------------------------------------------------------

!define MUI_ABORTWARNING
!ifdef UPDATER
  !define MUI_WELCOMEPAGE_TITLE "Atualização do ${DISPLAY_NAME}"
  !define MUI_WELCOMEPAGE_TEXT "O atualizador substituirá o programa do ${DISPLAY_NAME} em ${FOLDER}.$\r$\n$\r$\nOs arquivos de dados e os atalhos ficam como estão.$\r$\n$\r$\nClique em Atualizar para iniciar a atualização."
  !define MUI_FINISHPAGE_TITLE "Atualização concluída"
  !define MUI_FINISHPAGE_TEXT "O ${DISPLAY_NAME} foi atualizado.$\r$\n$\r$\nClique em Concluir para fechar o atualizador."
!else
  !define MUI_WELCOMEPAGE_TEXT "O ${DISPLAY_NAME} será instalado na pasta ${FOLDER}, com atalhos no menu Iniciar (grupo Bilmex) e na área de trabalho.$\r$\n$\r$\n$_CLICK"
!endif
!insertmacro MUI_PAGE_WELCOME
!ifdef UPDATER
  !define MUI_PAGE_HEADER_TEXT "Atualizando"
  !define MUI_PAGE_HEADER_SUBTEXT "Por favor, aguarde enquanto o ${DISPLAY_NAME} está sendo atualizado."
  !define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Atualização concluída"
  !define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "A atualização foi concluída com sucesso."
  !define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Atualização interrompida"
  !define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "A atualização não foi concluída."
!endif
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "O ${DISPLAY_NAME} será removido de ${FOLDER}, com os seus atalhos. Os arquivos de dados (*.DAT) não serão apagados."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "PortugueseBR"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductName" "${DISPLAY_NAME}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "CompanyName" "Bilmex"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "LegalCopyright" "Bilmex"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileVersion" "${VERSION}"
!ifdef UPDATER
  VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "Atualizador do ${DISPLAY_NAME}"
!else
  VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "Instalador do ${DISPLAY_NAME}"
!endif

; ---- Where the product goes ---------------------------------------------------

; Machine-wide for an administrator (the entry under HKLM), else for the user
; alone (under HKCU), as the setup itself places the shortcuts for all users
; where it can and for the user otherwise. 64-bit programs are listed in the
; 64-bit registry view, where Windows lists 64-bit programs.
!macro CHOOSE_CONTEXT un
  Function ${un}ChooseContext
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
    !ifdef PRODUCT_64BIT
      SetRegView 64
    !endif
  FunctionEnd
!macroend
!insertmacro CHOOSE_CONTEXT ""
!insertmacro CHOOSE_CONTEXT "un."

Function .onInit
  !ifdef PRODUCT_64BIT
    ${IfNot} ${RunningX64}
      MessageBox MB_OK|MB_ICONSTOP "O ${DISPLAY_NAME} requer o Windows de 64 bits." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  !endif
  Call ChooseContext
  !ifdef UPDATER
    ${IfNot} ${FileExists} "${TARGET_PATH}"
      MessageBox MB_OK|MB_ICONSTOP "O ${DISPLAY_NAME} não está instalado em ${FOLDER}. Instale-o antes de atualizar." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  !endif
FunctionEnd

Function un.onInit
  Call un.ChooseContext
FunctionEnd

; ---- Install or update ------------------------------------------------------

; Sets $R9 to 1 when the file is there and cannot be opened for writing, as a
; program that is running cannot.
!macro CHECK_REPLACEABLE path
  ${If} ${FileExists} "${path}"
    ClearErrors
    FileOpen $0 "${path}" a
    ${If} ${Errors}
      StrCpy $R9 1
    ${Else}
      FileClose $0
    ${EndIf}
  ${EndIf}
!macroend

Section "${DISPLAY_NAME}" SecProduct
  SetOutPath "$INSTDIR"
  ; All or nothing: every file already there must be free to be replaced
  ; before the first one is written, so a program left open stops the run
  ; with its files as they were.
  StrCpy $R9 0
  !insertmacro CHECK_REPLACEABLE "$INSTDIR\${PROGRAM_FILE}"
  !insertmacro CHECK_REPLACEABLE "$INSTDIR\${SETUP_FILE}"
  ClearErrors
  ${If} $R9 == 0
    File "/oname=${PROGRAM_FILE}" "${PROGRAM}"
    File "/oname=${SETUP_FILE}" "${SETUP}"
  ${EndIf}
  ; A file in use, or one that could not be written after all: no setup runs
  ; over files that were not written.
  ${If} $R9 == 1
  ${OrIf} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Não foi possível gravar os arquivos do ${DISPLAY_NAME} em ${FOLDER}. Se o ${DISPLAY_NAME} estiver aberto, feche-o e tente de novo." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  Call WriteUninstallEntry
  ; The output path is the current folder of the programs started, so the
  ; setup runs in the product folder (and there turns old .DA2 data files
  ; into .DAT files). Its report box is the user's to close.
  ClearErrors
  ExecWait '"$INSTDIR\${SETUP_FILE}" ${START_MODE}' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    DetailPrint "O programa de configuração terminou com o código $0."
    MessageBox MB_OK|MB_ICONEXCLAMATION "O programa de configuração do ${DISPLAY_NAME} não terminou corretamente (código $0). Os atalhos podem não ter sido criados." /SD IDOK
    SetErrorLevel 2
  ${EndIf}
SectionEnd

; The "Add or remove programs" entry; an update writes it anew with its own
; version and size.
Function WriteUninstallEntry
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Bilmex"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE}"
  ; The packed files' size in KiB, as makensis counted them.
  SectionGetSize ${SecProduct} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
FunctionEnd

; ---- Uninstall --------------------------------------------------------------

; The product's shortcuts: LinkTarget.exe walks the setup's own candidate
; profile folders (the setup's core computes them, with its limits) and
; removes, in each, the product's shortcut in the "Bilmex" group and on the
; desktop only when it points at the product's program, and the group when it
; is left empty. Each removal shows as a line of the details.
Function un.RemoveShortcuts
  InitPluginsDir
  File "/oname=$PLUGINSDIR\LinkTarget.exe" "${LINK_TARGET}"
  nsExec::ExecToLog '"$PLUGINSDIR\LinkTarget.exe" ${PRODUCT}'
  Pop $0
FunctionEnd

Section "Uninstall"
  ; An open program cannot be removed: stop before anything else is.
  Delete "${TARGET_PATH}"
  ${If} ${FileExists} "${TARGET_PATH}"
    MessageBox MB_OK|MB_ICONSTOP "Não foi possível remover ${TARGET_PATH}. Se o ${DISPLAY_NAME} estiver aberto, feche-o e tente de novo." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "${FOLDER}\${SETUP_FILE}"
  Call un.RemoveShortcuts
  Delete "${FOLDER}\${UNINSTALLER}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; The folders go only when nothing is left in them: data files stay.
  RMDir "${FOLDER}"
  RMDir "${SUITE_FOLDER}"
  ${If} ${FileExists} "${FOLDER}\*.DAT"
    DetailPrint "Os arquivos de dados (*.DAT) foram mantidos em ${FOLDER}."
    MessageBox MB_OK|MB_ICONINFORMATION "Os arquivos de dados do ${DISPLAY_NAME} (*.DAT) foram mantidos em ${FOLDER}." /SD IDOK
  ${ElseIf} ${FileExists} "${FOLDER}"
    DetailPrint "A pasta ${FOLDER} foi mantida: guarda arquivos que não vieram da instalação."
    MessageBox MB_OK|MB_ICONINFORMATION "A pasta ${FOLDER} foi mantida: guarda arquivos que não vieram da instalação." /SD IDOK
  ${EndIf}
SectionEnd
