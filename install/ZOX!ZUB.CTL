; ZOX!ZUB door control file
;
; One setting per line: a keyword, then its value. A line whose first or
; second character is ; is a comment (so "  ;" is not one: keep comments at
; the left). Words are separated by blanks, not tabs. Keywords and values
; may be written in any case; names keep the case you write.
;
; ---- Names ----------------------------------------------------------------
; Your name, your co-sysop's and your board's (up to 31, 31 and 71
; characters; blanks inside are kept). At a local logon Enter alone plays
; under the sysop's name.
SYSOPHANDLE FLiMMoR
COSYSOPHANDLE Qoz
BBSNAME ZOX Land
;
; ---- Drop file ------------------------------------------------------------
; Which drop file the BBS writes for the door (found in the directory given
; with /P<dir>, else in the current directory; any case of the name):
;   LOCAL     no drop file: local logon, the sysop types a name
;   DOORSYS   DOOR.SYS           DOOR32    DOOR32.SYS
;   RBBS      DORINFO<n>.DEF     QUICK     DORINFO<n>.DEF, one graphics step up
;   DORINFO1  DORINFO1.DEF on every node, one graphics step up
;   PCB12     PCBOARD.SYS of PCBoard 12
;   PCB14     PCBOARD.SYS of PCBoard 14     PCB15  PCBOARD.SYS of PCBoard 15
;   WWIV      CHAIN.TXT          PHOENIX   INFO.BBS
;   SPITFIRE  SFDOORS.DAT        2AM       JUMPER.DAT
;   TRIBBS    TRIBBS.SYS
; The switch /L forces the local logon, /F or /H the maintenance run.
BBSTYPE LOCAL
;
; Add one to the graphics mode read from DORINFO files (QUICK and DORINFO1
; always do):
;COLOR1
;
; ---- Time -----------------------------------------------------------------
; Status line on row 25 of the local screen, and with it the time limit:
; ON or OFF. With OFF a caller is never stopped by time.
STATUS ON
;
; Most minutes a caller may stay, whatever the drop file says (0-65535)
MAXTIME 999
;
; ---- Other players ------------------------------------------------------
; A message for a player, or another player coming into his room, shows at
; once while he waits at a room prompt with nothing typed (ON), or only
; after his next line (OFF).
NOTIFY ON
;
; ---- Colours --------------------------------------------------------------
; Status line colours (foreground 0-15, background 0-7); an ANSI caller
; also starts in these colours.
STATFORE 7
STATBACK 1
;
; Local screen in colour (COLOR) or without colour changes (MONO)
COLOR
;
; ---- Serial line ----------------------------------------------------------
; COM port (wins over /C; the drop file, when it names one, wins over both)
;COMPORT 1
; Speed the port is locked at (wins over /B); 0 means the caller's speed
;LOCKBAUD 38400
; Driver: FOSSIL, or XFOSSIL (FOSSIL, and leave the port as the BBS set it
; up), or DIGI; none of them: the door's own UART driver.
;FOSSIL
;XFOSSIL
;DIGI
; Port table of the door's own driver: PORTn base-address(hex) irq
;PORT1 3F8 4
;PORT2 2F8 3
;PORT3 3E8 4
;PORT4 2E8 3
;
; ---- Characters -----------------------------------------------------------
; The caller's character set:
;   CP437  the PC's bytes as they are (BBS terminals such as SyncTERM,
;          NetRunner, qodem; a board that converts itself)
;   UTF8   block graphics and umlauts converted for ordinary terminals
;          (telnet in a UTF-8 xterm, PuTTY, picocom)
;   AUTO   zoxzub-telnetd asks each caller's terminal (its type, and its
;          character set where it can say it); a door a board starts takes
;          CP437
; Without the line: AUTO for zoxzub-telnetd, CP437 for a board's door.
;CHARSET AUTO
;
; ---- Other ----------------------------------------------------------------
; Pause code, kept with the configuration
;PAUSECODE @PAUSE@
;
; The premium-rate number the town's telephone will not dial (11 digits).
;PREMIUMNUMBER 01901234567
;
; ---- Login guard ----------------------------------------------------------
; For callers the front end (zoxzub-telnetd) brings, by their address:
; after LOCKOUTFAILS failed logins within LOCKOUTMINUTES minutes the
; address is refused for LOCKOUTMINUTES minutes after the last of them,
; and it may make NEWPERHOUR new characters an hour. 0 turns a limit off.
;LOCKOUTFAILS 6
;LOCKOUTMINUTES 15
;NEWPERHOUR 3
