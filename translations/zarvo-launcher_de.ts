<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FileKind</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>etwas anderes</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Zarvo Netgame Launcher</source>
        <translation>Zarvo Netgame Launcher</translation>
    </message>
    <message>
        <source>Netgame</source>
        <translation>Netzwerkspiel</translation>
    </message>
    <message>
        <source>Game Versions</source>
        <translation>Spielversionen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Play &amp;Zarvo</source>
        <translation>&amp;Zarvo spielen</translation>
    </message>
    <message>
        <source>Player Setup</source>
        <translation>Spielereinstellungen</translation>
    </message>
    <message>
        <source>&amp;Character:</source>
        <translation>&amp;Charakter:</translation>
    </message>
    <message>
        <source>&amp;Player Name:</source>
        <translation>S&amp;pielername:</translation>
    </message>
    <message>
        <source>C&amp;olour:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Netgame Setup</source>
        <translation>Netzwerkspiel</translation>
    </message>
    <message>
        <source>&amp;Host new game</source>
        <translation>Spiel h&amp;osten</translation>
    </message>
    <message>
        <source>&amp;Join existing game</source>
        <translation>Spiel &amp;beitreten</translation>
    </message>
    <message>
        <source>&amp;Version:</source>
        <translation>&amp;Version:</translation>
    </message>
    <message>
        <source>Master Server</source>
        <translation>Master-Server</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>Preferred CTF &amp;Team:</source>
        <translation>CTF-Wunsch&amp;team:</translation>
    </message>
    <message>
        <source>Don&apos;t check server for &amp;files</source>
        <translation>Server nicht auf &amp;Dateien prüfen</translation>
    </message>
    <message>
        <source>Don&apos;t do&amp;wnload files from server</source>
        <translation>Keine Dateien vom Server &amp;herunterladen</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hosten</translation>
    </message>
    <message>
        <source>Server &amp;Name:</source>
        <translation>Server&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Game Type:</source>
        <translation>Spiel&amp;modus:</translation>
    </message>
    <message>
        <source>Time &amp;Limit:</source>
        <translation>Zeit&amp;limit:</translation>
    </message>
    <message>
        <source>&amp;Max. Players:</source>
        <translation>Ma&amp;x. Spieler:</translation>
    </message>
    <message>
        <source>&amp;Initial Map:</source>
        <translation>Start&amp;karte:</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <source>Maximum players</source>
        <translation>Maximale Spielerzahl</translation>
    </message>
    <message>
        <source>Initial map</source>
        <translation>Startkarte</translation>
    </message>
    <message>
        <source>&amp;Dedicated</source>
        <translation>Ded&amp;iziert</translation>
    </message>
    <message>
        <source>&amp;Advertise on Master Server</source>
        <translation>Beim Master-Server &amp;eintragen</translation>
    </message>
    <message>
        <source>Mor&amp;e...</source>
        <translation>&amp;Weitere...</translation>
    </message>
    <message>
        <source>Game versions</source>
        <translation>Spielversionen</translation>
    </message>
    <message>
        <source>Game Version Settings</source>
        <translation>Einstellungen der Spielversion</translation>
    </message>
    <message>
        <source>&amp;Add New Entry</source>
        <translation>Eintrag &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove Entry</source>
        <translation>Eintrag &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation>&amp;Anzeigename:</translation>
    </message>
    <message>
        <source>&amp;Version String:</source>
        <translation>&amp;Versionskennung:</translation>
    </message>
    <message>
        <source>&amp;Executable Path:</source>
        <translation>&amp;Programmpfad:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Zarvo Netgame Launcher, by the Zarvo launcher developers</source>
        <translation>Zarvo Netgame Launcher, von den Entwicklern des Zarvo-Launchers</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>This is a WIP build. It has not been tested thoroughly, and is likely to be buggy.</source>
        <translation>Dies ist eine unfertige Testversion: kaum getestet und wahrscheinlich fehlerhaft.</translation>
    </message>
    <message>
        <source>Suggestions and reports of faults are welcome: reach the author through the message boards of the Zarvo community.</source>
        <translation>Vorschläge und Fehlerberichte sind willkommen: Den Autor erreicht man über die Foren der Zarvo-Community.</translation>
    </message>
    <message>
        <source>Zarvo is made by the Zarvo team, on the foundations laid by the netgame projects before it. The server-directory library&apos;s code was adapted from the game&apos;s own. Many thanks to the makers of Zarvo.</source>
        <translation>Zarvo wird vom Zarvo-Team entwickelt, auf den Grundlagen, die frühere Netzwerkspiel-Projekte gelegt haben. Der Code der Serververzeichnis-Bibliothek wurde aus dem des Spiels übernommen. Vielen Dank an die Macher von Zarvo.</translation>
    </message>
    <message>
        <source>Launcher icon</source>
        <translation>Launcher-Symbol</translation>
    </message>
    <message>
        <source>There must be at least one entry in the list.</source>
        <translation>Die Liste muss mindestens einen Eintrag enthalten.</translation>
    </message>
    <message>
        <source>Executable Files (*.exe)</source>
        <translation>Ausführbare Dateien (*.exe)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>No executable has been registered for this game version (%1). Attempt to join using the default game executable?</source>
        <translation>Für diese Spielversion (%1) ist kein Programm eingetragen. Mit dem Standardprogramm des Spiels beitreten?</translation>
    </message>
    <message>
        <source>Server Name</source>
        <translation>Servername</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Version String</source>
        <translation>Versionskennung</translation>
    </message>
    <message>
        <source>Executable Path</source>
        <translation>Programmpfad</translation>
    </message>
    <message>
        <source>the server did not answer</source>
        <translation>der Server hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation>Server %1</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Beitreten</translation>
    </message>
    <message>
        <source>Copy &amp;Address</source>
        <translation>&amp;Adresse kopieren</translation>
    </message>
    <message>
        <source>Copy Join &amp;Link</source>
        <translation>Beitritts-&amp;Link kopieren</translation>
    </message>
    <message>
        <source>&amp;Unpin</source>
        <translation>&amp;Nicht mehr anheften</translation>
    </message>
    <message>
        <source>&amp;Pin</source>
        <translation>An&amp;heften</translation>
    </message>
    <message>
        <source>Join When a &amp;Slot Frees</source>
        <translation>Beitreten, sobald ein &amp;Platz frei wird</translation>
    </message>
    <message>
        <source>No longer waiting for a slot on %1 (%2).</source>
        <translation>Das Warten auf einen Platz auf %1 (%2) ist beendet.</translation>
    </message>
    <message>
        <source>Waiting for a slot on %1 (%2): it is asked every %3 s, for 30 minutes at most...</source>
        <translation>Warten auf einen Platz auf %1 (%2): Der Server wird alle %3 s gefragt, höchstens 30 Minuten lang...</translation>
    </message>
    <message>
        <source>A slot is free on %1 (%2): joining.</source>
        <translation>Auf %1 (%2) ist ein Platz frei: Beitritt.</translation>
    </message>
    <message>
        <source>No slot freed on %1 (%2) in 30 minutes; the wait is over.</source>
        <translation>Auf %1 (%2) ist in 30 Minuten kein Platz frei geworden; das Warten ist beendet.</translation>
    </message>
    <message>
        <source>still full (%1/%2)</source>
        <translation>noch voll (%1/%2)</translation>
    </message>
    <message>
        <source>no answer (%1)</source>
        <translation>keine Antwort (%1)</translation>
    </message>
    <message>
        <source>Waiting for a slot on %1 (%2), %3 at the last ask: it is asked every %4 s, for 30 minutes at most...</source>
        <translation>Warten auf einen Platz auf %1 (%2), bei der letzten Anfrage %3: Der Server wird alle %4 s gefragt, höchstens 30 Minuten lang...</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Pfirsich</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Beige</source>
        <translation>Beige</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Asking %1 for the version it runs...</source>
        <translation>%1 wird nach seiner Version gefragt...</translation>
    </message>
    <message>
        <source>The version %1 runs is unknown: %2.</source>
        <translation>Die Version von %1 ist unbekannt: %2.</translation>
    </message>
    <message>
        <source>%1 runs %2.</source>
        <translation>%1 läuft mit %2.</translation>
    </message>
</context>
<context>
    <name>GameCommandLine</name>
    <message>
        <source>a blank</source>
        <translation>ein Leerzeichen</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>einen Tabulator</translation>
    </message>
    <message>
        <source>a double quote</source>
        <translation>ein Anführungszeichen</translation>
    </message>
    <message>
        <source>The server address &quot;%1&quot; was refused because it contains %2. A server address cannot hold blanks, tabs or double quotes, so the game was not started.</source>
        <translation>Die Serveradresse „%1“ wurde abgelehnt, weil sie %2 enthält. Eine Serveradresse darf keine Leerzeichen, Tabulatoren oder Anführungszeichen enthalten, daher wurde das Spiel nicht gestartet.</translation>
    </message>
</context>
<context>
    <name>GameStart</name>
    <message>
        <source>The game could not be started:
%1

%2</source>
        <translation>Das Spiel konnte nicht gestartet werden:
%1

%2</translation>
    </message>
    <message>
        <source>No file of that name is in the launcher&apos;s directory (%1) or any directory on PATH.</source>
        <translation>Eine Datei dieses Namens gibt es weder im Ordner des Launchers (%1) noch in einem Ordner aus PATH.</translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation>Diese Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>This is not a file.</source>
        <translation>Das ist keine Datei.</translation>
    </message>
    <message>
        <source>This version of the game is a Windows program, and Wine is needed to start it, but no wine program was found on PATH. Install Wine, or register a Linux build of the game.</source>
        <translation>Diese Spielversion ist ein Windows-Programm und braucht Wine zum Starten, aber in PATH wurde kein wine-Programm gefunden. Installieren Sie Wine oder tragen Sie eine Linux-Version des Spiels ein.</translation>
    </message>
    <message>
        <source>The file is not executable: it has no permission to be run as a program.</source>
        <translation>Die Datei ist nicht ausführbar: Ihr fehlt die Berechtigung, als Programm zu laufen.</translation>
    </message>
    <message>
        <source>The system could not run it (%1).</source>
        <translation>Das System konnte es nicht ausführen (%1).</translation>
    </message>
</context>
<context>
    <name>HostPort</name>
    <message>
        <source>the port must be a number from 1 to 65535</source>
        <translation>der Port muss eine Zahl von 1 bis 65535 sein</translation>
    </message>
    <message>
        <source>a port with a leading zero is not taken</source>
        <translation>ein Port mit führender Null wird nicht angenommen</translation>
    </message>
    <message>
        <source>the &apos;[&apos; has no &apos;]&apos;</source>
        <translation>zur „[“ fehlt die „]“</translation>
    </message>
    <message>
        <source>only &apos;:&apos; and a port may follow the &apos;]&apos;</source>
        <translation>nach der „]“ dürfen nur „:“ und ein Port folgen</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>der Host fehlt</translation>
    </message>
    <message>
        <source>the brackets hold an IPv6 address</source>
        <translation>in die eckigen Klammern gehört eine IPv6-Adresse</translation>
    </message>
    <message>
        <source>it names no port (HOST:PORT)</source>
        <translation>es fehlt der Port (HOST:PORT)</translation>
    </message>
    <message>
        <source>write an IPv6 address in brackets, as [2001:db8::1]:28910</source>
        <translation>eine IPv6-Adresse in eckigen Klammern schreiben, etwa [2001:db8::1]:28910</translation>
    </message>
</context>
<context>
    <name>InstanceChannel</name>
    <message>
        <source>%1 is not a socket.</source>
        <translation>%1 ist kein Socket.</translation>
    </message>
    <message>
        <source>Each start opens a window of its own: the runtime directory %1 %2.</source>
        <translation>Jeder Start öffnet ein eigenes Fenster: Das Laufzeitverzeichnis %1 %2.</translation>
    </message>
    <message>
        <source>is not an absolute path</source>
        <translation>ist kein absoluter Pfad</translation>
    </message>
    <message>
        <source>cannot be used</source>
        <translation>ist nicht benutzbar</translation>
    </message>
    <message>
        <source>is not a folder</source>
        <translation>ist kein Ordner</translation>
    </message>
    <message>
        <source>belongs to another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>is open to other users</source>
        <translation>ist für andere Benutzer offen</translation>
    </message>
    <message>
        <source>has too long a path for a socket</source>
        <translation>hat einen zu langen Pfad für einen Socket</translation>
    </message>
    <message>
        <source>Each start opens a window of its own: %1</source>
        <translation>Jeder Start öffnet ein eigenes Fenster: %1</translation>
    </message>
    <message>
        <source>%1; this one ends without a window.</source>
        <translation>%1; dieser Start endet ohne Fenster.</translation>
    </message>
    <message>
        <source>another launcher of this session holds %1 and does not go on</source>
        <translation>ein anderer Launcher dieser Sitzung hält %1 gesperrt und kommt nicht weiter</translation>
    </message>
    <message>
        <source>the running launcher cannot be reached at %1</source>
        <translation>der laufende Launcher ist unter %1 nicht erreichbar</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>the running launcher did not take the request on %1 within %2 s, and will not act on it</source>
        <translation>der laufende Launcher hat die Anfrage über %1 nicht binnen %2 s angenommen und wird sie nicht mehr ausführen</translation>
    </message>
</context>
<context>
    <name>JoinLink</name>
    <message>
        <source>The join link &apos;%1&apos; names no server: %2.</source>
        <translation>Der Beitritts-Link „%1“ nennt keinen Server: %2.</translation>
    </message>
    <message>
        <source>The server address &apos;%1&apos; after --connect names no server: %2.</source>
        <translation>Die Serveradresse „%1“ nach --connect nennt keinen Server: %2.</translation>
    </message>
    <message>
        <source>it names no host</source>
        <translation>es fehlt der Host</translation>
    </message>
    <message>
        <source>the host is longer than a host name can be</source>
        <translation>der Host ist länger, als ein Hostname sein kann</translation>
    </message>
    <message>
        <source>the host holds a blank or a control character</source>
        <translation>der Host enthält ein Leerzeichen oder ein Steuerzeichen</translation>
    </message>
    <message>
        <source>the host starts with &apos;-&apos;</source>
        <translation>der Host beginnt mit „-“</translation>
    </message>
    <message>
        <source>the host holds &apos;%1&apos;, which no host name holds</source>
        <translation>der Host enthält „%1“, das in keinem Hostnamen vorkommt</translation>
    </message>
    <message>
        <source>it is longer than a host name and a port can be</source>
        <translation>der Text ist länger, als Hostname und Port zusammen sein können</translation>
    </message>
    <message>
        <source>it does not start with zarvo://</source>
        <translation>der Text beginnt nicht mit zarvo://</translation>
    </message>
</context>
<context>
    <name>KeptServersFile</name>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>dort liegt %1, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is a link, which the launcher does not follow here</source>
        <translation>dort liegt ein Link, dem der Launcher hier nicht folgt</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>sie ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>sie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>its lines are not the ones the launcher writes</source>
        <translation>ihre Zeilen sind nicht die, die der Launcher schreibt</translation>
    </message>
    <message>
        <source>The kept servers were not read from %1: %2. When a server is next pinned or joined, %1 is renamed to %3, where it is kept.</source>
        <translation>Die gemerkten Server wurden nicht aus %1 gelesen: %2. Wenn Sie das nächste Mal einen Server anheften oder ihm beitreten, wird %1 in %3 umbenannt und dort aufbewahrt.</translation>
    </message>
    <message>
        <source>The kept servers could not be saved to %1.

%2</source>
        <translation>Die gemerkten Server konnten nicht in %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>it was not read when the window opened</source>
        <translation>sie wurde beim Öffnen des Fensters nicht gelesen</translation>
    </message>
    <message>
        <source>What is there is kept, as %1, but it could not be renamed out of the way (%2).</source>
        <translation>Was dort liegt, bleibt erhalten (%1), konnte aber nicht beiseite umbenannt werden (%2).</translation>
    </message>
    <message>
        <source>%1 was set aside as %2, as %3.</source>
        <translation>%1 wurde als %2 beiseitegelegt (%3).</translation>
    </message>
</context>
<context>
    <name>LastListFile</name>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The cache folder %1 is a link or no folder, and is not written through.</source>
        <translation>Der Cache-Ordner %1 ist ein Link oder kein Ordner; durch ihn wird nicht geschrieben.</translation>
    </message>
</context>
<context>
    <name>LobbydirBinding</name>
    <message>
        <source>  %1: no such file</source>
        <translation>  %1: Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>  %1 on the system&apos;s library path: %2</source>
        <translation>  %1 im Bibliothekspfad des Systems: %2</translation>
    </message>
    <message>
        <source>  %1: %2</source>
        <translation>  %1: %2</translation>
    </message>
    <message>
        <source>The server-directory library could not be loaded from any of these places:</source>
        <translation>Die Serververzeichnis-Bibliothek konnte von keinem dieser Orte geladen werden:</translation>
    </message>
    <message>
        <source>GetServerList returned %1. %2</source>
        <translation>GetServerList gab %1 zurück. %2</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>the server-directory library could not be loaded</source>
        <translation>die Serververzeichnis-Bibliothek konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>the server-directory library cannot ask a server directly</source>
        <translation>die Serververzeichnis-Bibliothek kann keinen Server direkt fragen</translation>
    </message>
    <message>
        <source>%1 has no GetServerListEx, which a newer liblobbydir has.</source>
        <translation>%1 hat kein GetServerListEx; eine neuere liblobbydir hat es.</translation>
    </message>
    <message>
        <source>the server did not answer</source>
        <translation>der Server hat nicht geantwortet</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>the server could not be asked</source>
        <translation>der Server konnte nicht gefragt werden</translation>
    </message>
    <message>
        <source>GetServerListEx returned %1. %2</source>
        <translation>GetServerListEx gab %1 zurück. %2</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Versuchen Sie „%1 --help“.</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>The option &apos;--master&apos;</source>
        <translation>Die Option „--master“</translation>
    </message>
    <message>
        <source>The environment variable ZARVO_MASTER_HOST</source>
        <translation>Die Umgebungsvariable ZARVO_MASTER_HOST</translation>
    </message>
    <message>
        <source>The built-in master list (the CMake cache variable ZARVO_MASTER_HOST)</source>
        <translation>Die eingebaute Master-Server-Liste (die CMake-Cache-Variable ZARVO_MASTER_HOST)</translation>
    </message>
    <message>
        <source>Zarvo Netgame Launcher: browse the netgames a master server lists, then start
the game to join one of them or to host a game of your own.
Exit status: 0, or 2 when the command line is refused.</source>
        <translation>Zarvo Netgame Launcher: die Netzwerkspiele durchsuchen, die ein Master-Server
auflistet, und dann das Spiel starten, um einem davon beizutreten oder selbst
ein Spiel zu hosten.
Exit-Status: 0, oder 2, wenn die Befehlszeile abgelehnt wird.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Die Version des Programms zeigen und beenden.</translation>
    </message>
    <message>
        <source>Ask the master server on &lt;host&gt; (a name, an IPv4 address, or an IPv6 address in brackets: [2001:db8::1]:28910) for its netgames, on UDP port 28910 unless :port follows the host. Give the option once for each master, or name several masters separated by commas. Without this option the environment variable ZARVO_MASTER_HOST names the masters in the same form, and without that the launcher asks the built-in %1.</source>
        <translation>Den Master-Server auf &lt;host&gt; (ein Name, eine IPv4-Adresse oder eine IPv6-Adresse in eckigen Klammern: [2001:db8::1]:28910) nach seinen Netzwerkspielen fragen, auf UDP-Port 28910, wenn dem Host kein :port folgt. Geben Sie die Option für jeden Master-Server einmal an, oder nennen Sie mehrere, durch Kommas getrennt. Ohne diese Option nennt die Umgebungsvariable ZARVO_MASTER_HOST die Master-Server in derselben Form, und ohne diese fragt der Launcher den eingebauten %1.</translation>
    </message>
    <message>
        <source>Open the window to join the server at &lt;host:port&gt;, with the version it runs chosen. The game starts only when Play Zarvo is pressed. A join link zarvo://&lt;host:port&gt; in place of this option does the same; a launcher that is already open takes either and comes to the front.</source>
        <translation>Das Fenster öffnen, um dem Server unter &lt;host:port&gt; beizutreten, wobei die Version gewählt ist, die er verwendet. Das Spiel startet erst, wenn „Zarvo spielen“ gedrückt wird. Ein Beitritts-Link zarvo://&lt;host:port&gt; anstelle dieser Option bewirkt dasselbe; ein bereits geöffneter Launcher nimmt beides an und kommt nach vorn.</translation>
    </message>
    <message>
        <source>A join link, zarvo://&lt;host:port&gt;.</source>
        <translation>Ein Beitritts-Link, zarvo://&lt;host:port&gt;.</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>der Host fehlt</translation>
    </message>
    <message>
        <source>a host holds no blanks or control characters</source>
        <translation>ein Host enthält keine Leer- oder Steuerzeichen</translation>
    </message>
    <message>
        <source>a host cannot start with &apos;-&apos;</source>
        <translation>ein Host kann nicht mit „-“ beginnen</translation>
    </message>
    <message>
        <source>a host name is at most %1 characters long</source>
        <translation>ein Hostname ist höchstens %1 Zeichen lang</translation>
    </message>
    <message>
        <source>%1 has an empty entry in &apos;%2&apos;.</source>
        <translation>%1 hat einen leeren Eintrag in „%2“.</translation>
    </message>
    <message>
        <source>%1 names &apos;%2&apos;, which is not a master server: %3.</source>
        <translation>%1 nennt „%2“, und das ist kein Master-Server: %3.</translation>
    </message>
    <message>
        <source>%1 names more than %2 master servers, the most that are asked.</source>
        <translation>%1 nennt mehr als %2 Master-Server, mehr werden nicht abgefragt.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Give only one server to join.</source>
        <translation>Geben Sie nur einen Server zum Beitreten an.</translation>
    </message>
    <message>
        <source>The option &apos;--master&apos; needs a host.</source>
        <translation>Die Option „--master“ braucht einen Host.</translation>
    </message>
</context>
<context>
    <name>RefreshOutcome</name>
    <message>
        <source>Unable to connect to the Master Server.</source>
        <translation>Keine Verbindung zum Master-Server möglich.</translation>
    </message>
    <message>
        <source>Number of servers:  %1</source>
        <translation>Anzahl der Server: %1</translation>
    </message>
</context>
<context>
    <name>RefreshReport</name>
    <message>
        <source>Master server: %1</source>
        <translation>Master-Server: %1</translation>
    </message>
    <message>
        <source>Master servers: %1</source>
        <translation>Master-Server: %1</translation>
    </message>
    <message>
        <source>None of the %1 servers of the last list, taken %2 (%3), answered when asked directly.</source>
        <translation>Keiner der %1 Server der letzten Liste, aufgenommen %2 (%3), hat auf die direkte Anfrage geantwortet.</translation>
    </message>
    <message>
        <source>Every master failed: the rows come from the last list, taken %1 (%2), whose servers were asked directly (%3 of %4 answered).</source>
        <translation>Kein Master-Server war erreichbar: Die Zeilen stammen aus der letzten Liste, aufgenommen %1 (%2), deren Server direkt gefragt wurden (%3 von %4 haben geantwortet).</translation>
    </message>
    <message>
        <source>%1 servers were listed and %2 answered: %3 more than the %4 shown.</source>
        <translation>%1 Server waren gelistet und %2 haben geantwortet: %3 mehr als die %4 angezeigten.</translation>
    </message>
    <message>
        <source>The rows were chosen in this order: pinned servers, then servers with players and a free slot, then empty ones, then full ones; the nearest first within each.</source>
        <translation>Die Zeilen wurden in dieser Reihenfolge gewählt: angeheftete Server, dann Server mit Spielern und einem freien Platz, dann leere, dann volle; innerhalb jeder Gruppe der nächste zuerst.</translation>
    </message>
    <message>
        <source>a moment ago</source>
        <translation>gerade eben</translation>
    </message>
    <message>
        <source>1 minute ago</source>
        <translation>vor 1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation>vor %1 Minuten</translation>
    </message>
    <message>
        <source>1 hour ago</source>
        <translation>vor 1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>vor %1 Stunden</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>vor %1 Tagen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 listed servers were not asked.</source>
        <translation>%1 gelistete Server wurden nicht gefragt.</translation>
    </message>
    <message>
        <source>Every master failed: the rows are the pinned and recent servers, asked directly.</source>
        <translation>Kein Master-Server war erreichbar: Die Zeilen sind die angehefteten und zuletzt besuchten Server, direkt gefragt.</translation>
    </message>
</context>
<context>
    <name>ServerDetails</name>
    <message>
        <source>Players: %1</source>
        <translation>Spieler: %1</translation>
    </message>
    <message>
        <source>Players: %1/%2 (full)</source>
        <translation>Spieler: %1/%2 (voll)</translation>
    </message>
    <message>
        <source>Players: %1/%2</source>
        <translation>Spieler: %1/%2</translation>
    </message>
    <message>
        <source>Map: %1</source>
        <translation>Karte: %1</translation>
    </message>
    <message>
        <source>Game type: %1</source>
        <translation>Spielmodus: %1</translation>
    </message>
    <message>
        <source>Round trip: %1 ms</source>
        <translation>Ping: %1 ms</translation>
    </message>
</context>
<context>
    <name>ServerDirectory</name>
    <message>
        <source>The last server list could not be kept in %1: %2</source>
        <translation>Die letzte Serverliste konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>ServerStatus</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>VersionRegistry</name>
    <message>
        <source>it leads to %1, not a regular file</source>
        <translation>dort liegt %1, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>sie ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>it exists, but you have no permission to read it (%1); that is a matter of its permissions, not of what it holds</source>
        <translation>sie ist vorhanden, aber Sie dürfen sie nicht lesen (%1); das liegt an ihren Zugriffsrechten, nicht an ihrem Inhalt</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>sie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it is a link that leads to no file (%1)</source>
        <translation>sie ist ein Link, der zu keiner Datei führt (%1)</translation>
    </message>
    <message>
        <source>The game versions were not read from %1: %2.

The window shows the two default game versions.</source>
        <translation>Die Spielversionen wurden nicht aus %1 gelesen: %2.

Das Fenster zeigt die beiden Standard-Spielversionen.</translation>
    </message>
    <message>
        <source>%1 is left as it is.</source>
        <translation>%1 bleibt unverändert.</translation>
    </message>
    <message>
        <source>When the window closes, %1 is renamed to %2, where it is kept, and the list in the window is saved as %1.</source>
        <translation>Beim Schließen des Fensters wird %1 in %2 umbenannt und dort aufbewahrt, und die Liste im Fenster wird als %1 gespeichert.</translation>
    </message>
    <message>
        <source>The game versions could not be saved.

%1</source>
        <translation>Die Spielversionen konnten nicht gespeichert werden.

%1</translation>
    </message>
    <message>
        <source>The game versions could not be saved to %1.

%2</source>
        <translation>Die Spielversionen konnten nicht in %1 gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>The list would take %L1 bytes, %L2 more than the %L3 bytes that the launcher reads at start, so it was not saved: the file there is kept as it was, without the changes made since the window opened.</source>
        <translation>Die Liste bräuchte %L1 Bytes, %L2 mehr als die %L3 Bytes, die der Launcher beim Start liest, und wurde daher nicht gespeichert: Die Datei dort bleibt, wie sie war, ohne die Änderungen seit dem Öffnen des Fensters.</translation>
    </message>
    <message>
        <source>There is no per-user configuration folder to save to: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation>Es gibt keinen benutzereigenen Konfigurationsordner zum Speichern: Weder XDG_CONFIG_HOME noch HOME nennt einen absoluten Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The folder %1 is missing; it is not made again, as only the per-user folder is the launcher&apos;s to create.</source>
        <translation>Der Ordner %1 fehlt; er wird nicht neu angelegt, da der Launcher nur den benutzereigenen Ordner anlegen darf.</translation>
    </message>
    <message>
        <source>it was not read when the window opened</source>
        <translation>sie wurde beim Öffnen des Fensters nicht gelesen</translation>
    </message>
    <message>
        <source>What is there is kept, as %1, but it could not be renamed out of the way (%2).</source>
        <translation>Was dort liegt, bleibt erhalten (%1), konnte aber nicht beiseite umbenannt werden (%2).</translation>
    </message>
    <message>
        <source>%1 was set aside as %2, as %3.</source>
        <translation>%1 wurde als %2 beiseitegelegt (%3).</translation>
    </message>
</context>
</TS>
