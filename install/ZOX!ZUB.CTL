; ZOX!ZUB door control file
; A line whose first or second character is ; is a comment.
; Keywords are not case sensitive; names keep the case you write.
;
; Your name, your co-sysop's and your board's:
SYSOPHANDLE FLiMMoR
COSYSOPHANDLE Qoz
BBSNAME ZOX Land
;
; Which drop file the BBS writes: LOCAL, QUICK, PCB12, WWIV, PCB15, RBBS,
; PHOENIX, DORINFO1, PCB14, DOORSYS, SPITFIRE, 2AM, TRIBBS
BBSTYPE LOCAL
;
; Status line on row 25 of the local screen, with the time limit: ON or OFF
STATUS ON
;
; Most minutes a caller may stay, whatever the BBS says
MAXTIME 999
;
; Colours of the status line (foreground 0-15, background 0-7)
STATFORE 7
STATBACK 1
;
; Serial line: COMPORT n, LOCKBAUD speed, FOSSIL, XFOSSIL, DIGI,
; PORTn base-address(hex) irq
;COMPORT 1
;LOCKBAUD 38400
;FOSSIL
;PORT1 3F8 4
;
; Local screen: COLOR or MONO
COLOR
