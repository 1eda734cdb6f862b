<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Form1</name>
    <message>
        <source>Zarvo Netgame Launcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netgame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play &amp;Zarvo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Character:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Player Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;olour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netgame Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Host new game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Join existing game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferred CTF &amp;Team:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t check server for &amp;files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t do&amp;wnload files from server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server &amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Game Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time &amp;Limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Max. Players:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Initial Map:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dedicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Advertise on Master Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mor&amp;e...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Version Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add New Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Version String:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Executable Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarvo Netgame Launcher, by the Zarvo launcher developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a WIP build. It has not been tested thoroughly, and is likely to be buggy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggestions and reports of faults are welcome: reach the author through the message boards of the Zarvo community.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zarvo is made by the Zarvo team, on the foundations laid by the netgame projects before it. The server-directory library&apos;s code was adapted from the game&apos;s own. Many thanks to the makers of Zarvo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launcher icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There must be at least one entry in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executable Files (*.exe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No executable has been registered for this game version (%1). Attempt to join using the default game executable?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GameCommandLine</name>
    <message>
        <source>a blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a double quote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server address &quot;%1&quot; was refused because it contains %2. A server address cannot hold blanks, tabs or double quotes, so the game was not started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GameStart</name>
    <message>
        <source>The game could not be started:
%1

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file of that name is in the launcher&apos;s directory (%1) or any directory on PATH.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This version of the game is a Windows program, and Wine is needed to start it, but no wine program was found on PATH. Install Wine, or register a Linux build of the game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not executable: it has no permission to be run as a program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system could not run it (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionRegistry</name>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>something else</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it leads to %1, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it exists, but you have no permission to read it (%1); that is a matter of its permissions, not of what it holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a link that leads to no file (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game versions were not read from %1: %2.

The window shows the two default game versions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the window closes, %1 is renamed to %2, where it is kept, and the list in the window is saved as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game versions could not be saved.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game versions could not be saved to %1.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list would take %L1 bytes, %L2 more than the %L3 bytes that the launcher reads at start, so it was not saved: the file there is kept as it was, without the changes made since the window opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no per-user configuration folder to save to: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 is missing; it is not made again, as only the per-user folder is the launcher&apos;s to create.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was not read when the window opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is there is kept, as %1, but it could not be renamed out of the way (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was set aside as %2, as %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
