<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FileKind</name>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>something else</source>
        <translation>autre chose</translation>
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
        <translation>Jeu en réseau</translation>
    </message>
    <message>
        <source>Game Versions</source>
        <translation>Versions du jeu</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Play &amp;Zarvo</source>
        <translation>Jouer à &amp;Zarvo</translation>
    </message>
    <message>
        <source>Player Setup</source>
        <translation>Paramètres du joueur</translation>
    </message>
    <message>
        <source>&amp;Character:</source>
        <translation>&amp;Perso :</translation>
    </message>
    <message>
        <source>&amp;Player Name:</source>
        <translation>Pseud&amp;o :</translation>
    </message>
    <message>
        <source>C&amp;olour:</source>
        <translation>&amp;Couleur :</translation>
    </message>
    <message>
        <source>Netgame Setup</source>
        <translation>Partie en réseau</translation>
    </message>
    <message>
        <source>&amp;Host new game</source>
        <translation>C&amp;réer une partie</translation>
    </message>
    <message>
        <source>&amp;Join existing game</source>
        <translation>Re&amp;joindre une partie</translation>
    </message>
    <message>
        <source>&amp;Version:</source>
        <translation>&amp;Version :</translation>
    </message>
    <message>
        <source>Master Server</source>
        <translation>Serveur maître</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Serveurs</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Rejoindre</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Hôte :</translation>
    </message>
    <message>
        <source>Preferred CTF &amp;Team:</source>
        <translation>É&amp;quipe en CTF :</translation>
    </message>
    <message>
        <source>Don&apos;t check server for &amp;files</source>
        <translation>Ne pas vérifier les &amp;fichiers du serveur</translation>
    </message>
    <message>
        <source>Don&apos;t do&amp;wnload files from server</source>
        <translation>Ne pas téléchar&amp;ger les fichiers du serveur</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Héberger</translation>
    </message>
    <message>
        <source>Server &amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>&amp;Game Type:</source>
        <translation>&amp;Mode de jeu :</translation>
    </message>
    <message>
        <source>Time &amp;Limit:</source>
        <translation>&amp;Durée :</translation>
    </message>
    <message>
        <source>&amp;Max. Players:</source>
        <translation>Joueurs ma&amp;x. :</translation>
    </message>
    <message>
        <source>&amp;Initial Map:</source>
        <translation>Carte &amp;initiale :</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Durée de la partie</translation>
    </message>
    <message>
        <source>Maximum players</source>
        <translation>Nombre maximal de joueurs</translation>
    </message>
    <message>
        <source>Initial map</source>
        <translation>Carte initiale</translation>
    </message>
    <message>
        <source>&amp;Dedicated</source>
        <translation>S&amp;erveur dédié</translation>
    </message>
    <message>
        <source>&amp;Advertise on Master Server</source>
        <translation>Annoncer sur le serveur maî&amp;tre</translation>
    </message>
    <message>
        <source>Mor&amp;e...</source>
        <translation>P&amp;lus...</translation>
    </message>
    <message>
        <source>Game versions</source>
        <translation>Versions du jeu</translation>
    </message>
    <message>
        <source>Game Version Settings</source>
        <translation>Paramètres de la version du jeu</translation>
    </message>
    <message>
        <source>&amp;Add New Entry</source>
        <translation>&amp;Ajouter une entrée</translation>
    </message>
    <message>
        <source>&amp;Remove Entry</source>
        <translation>&amp;Supprimer l’entrée</translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation>&amp;Nom affiché :</translation>
    </message>
    <message>
        <source>&amp;Version String:</source>
        <translation>&amp;Chaîne de version :</translation>
    </message>
    <message>
        <source>&amp;Executable Path:</source>
        <translation>E&amp;xécutable :</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Zarvo Netgame Launcher, by the Zarvo launcher developers</source>
        <translation>Zarvo Netgame Launcher, par les développeurs du lanceur Zarvo</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>This is a WIP build. It has not been tested thoroughly, and is likely to be buggy.</source>
        <translation>Ceci est une version en chantier : peu testée, elle risque d’être boguée.</translation>
    </message>
    <message>
        <source>Suggestions and reports of faults are welcome: reach the author through the message boards of the Zarvo community.</source>
        <translation>Suggestions et rapports de bugs sont les bienvenus : contactez l’auteur sur les forums de la communauté Zarvo.</translation>
    </message>
    <message>
        <source>Zarvo is made by the Zarvo team, on the foundations laid by the netgame projects before it. The server-directory library&apos;s code was adapted from the game&apos;s own. Many thanks to the makers of Zarvo.</source>
        <translation>Zarvo est développé par l’équipe Zarvo, sur les bases posées par les projets de jeu en réseau qui l’ont précédé. Le code de la bibliothèque d’annuaire des serveurs est adapté de celui du jeu. Merci beaucoup aux créateurs de Zarvo.</translation>
    </message>
    <message>
        <source>Launcher icon</source>
        <translation>Icône du lanceur</translation>
    </message>
    <message>
        <source>There must be at least one entry in the list.</source>
        <translation>La liste doit contenir au moins une entrée.</translation>
    </message>
    <message>
        <source>Executable Files (*.exe)</source>
        <translation>Fichiers exécutables (*.exe)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>No executable has been registered for this game version (%1). Attempt to join using the default game executable?</source>
        <translation>Aucun exécutable n’est enregistré pour cette version du jeu (%1). Rejoindre la partie avec l’exécutable par défaut du jeu ?</translation>
    </message>
    <message>
        <source>Server Name</source>
        <translation>Nom du serveur</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Version String</source>
        <translation>Chaîne de version</translation>
    </message>
    <message>
        <source>Executable Path</source>
        <translation>Chemin de l’exécutable</translation>
    </message>
    <message>
        <source>the server did not answer</source>
        <translation>le serveur n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Serveur : %1</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Le serveur n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation>Serveur %1</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Rejoindre</translation>
    </message>
    <message>
        <source>Copy &amp;Address</source>
        <translation>Copier l&apos;&amp;adresse</translation>
    </message>
    <message>
        <source>Copy Join &amp;Link</source>
        <translation>Copier le &amp;lien pour rejoindre</translation>
    </message>
    <message>
        <source>&amp;Unpin</source>
        <translation>&amp;Désépingler</translation>
    </message>
    <message>
        <source>&amp;Pin</source>
        <translation>&amp;Épingler</translation>
    </message>
    <message>
        <source>Join When a &amp;Slot Frees</source>
        <translation>Rejoindre dès qu&apos;une &amp;place se libère</translation>
    </message>
    <message>
        <source>No longer waiting for a slot on %1 (%2).</source>
        <translation>L&apos;attente d&apos;une place sur %1 (%2) est terminée.</translation>
    </message>
    <message>
        <source>Waiting for a slot on %1 (%2): it is asked every %3 s, for 30 minutes at most...</source>
        <translation>En attente d&apos;une place sur %1 (%2) : le serveur est interrogé toutes les %3 s, pendant 30 minutes au plus...</translation>
    </message>
    <message>
        <source>A slot is free on %1 (%2): joining.</source>
        <translation>Une place est libre sur %1 (%2) : connexion à la partie.</translation>
    </message>
    <message>
        <source>No slot freed on %1 (%2) in 30 minutes; the wait is over.</source>
        <translation>Aucune place ne s&apos;est libérée sur %1 (%2) en 30 minutes ; l&apos;attente est terminée.</translation>
    </message>
    <message>
        <source>still full (%1/%2)</source>
        <translation>toujours plein (%1/%2)</translation>
    </message>
    <message>
        <source>no answer (%1)</source>
        <translation>pas de réponse (%1)</translation>
    </message>
    <message>
        <source>Waiting for a slot on %1 (%2), %3 at the last ask: it is asked every %4 s, for 30 minutes at most...</source>
        <translation>En attente d&apos;une place sur %1 (%2), %3 à la dernière demande : le serveur est interrogé toutes les %4 s, pendant 30 minutes au plus...</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Peach</source>
        <translation>Pêche</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Rouge foncé</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Bleu foncé</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Beige</source>
        <translation>Beige</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Asking %1 for the version it runs...</source>
        <translation>Demande de sa version à %1...</translation>
    </message>
    <message>
        <source>The version %1 runs is unknown: %2.</source>
        <translation>La version de %1 est inconnue : %2.</translation>
    </message>
    <message>
        <source>%1 runs %2.</source>
        <translation>%1 utilise %2.</translation>
    </message>
</context>
<context>
    <name>GameCommandLine</name>
    <message>
        <source>a blank</source>
        <translation>un espace</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>une tabulation</translation>
    </message>
    <message>
        <source>a double quote</source>
        <translation>un guillemet droit</translation>
    </message>
    <message>
        <source>The server address &quot;%1&quot; was refused because it contains %2. A server address cannot hold blanks, tabs or double quotes, so the game was not started.</source>
        <translation>L’adresse de serveur «&#xa0;%1&#xa0;» a été refusée car elle contient %2. Une adresse de serveur ne peut contenir ni espaces, ni tabulations, ni guillemets droits&#xa0;; le jeu n’a donc pas été lancé.</translation>
    </message>
</context>
<context>
    <name>GameStart</name>
    <message>
        <source>The game could not be started:
%1

%2</source>
        <translation>Le jeu n’a pas pu être lancé&#xa0;:
%1

%2</translation>
    </message>
    <message>
        <source>No file of that name is in the launcher&apos;s directory (%1) or any directory on PATH.</source>
        <translation>Aucun fichier de ce nom ne se trouve dans le dossier du lanceur (%1) ni dans un dossier de PATH.</translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation>Ce fichier n’existe pas.</translation>
    </message>
    <message>
        <source>This is not a file.</source>
        <translation>Ce n’est pas un fichier.</translation>
    </message>
    <message>
        <source>This version of the game is a Windows program, and Wine is needed to start it, but no wine program was found on PATH. Install Wine, or register a Linux build of the game.</source>
        <translation>Cette version du jeu est un programme Windows, qui a besoin de Wine pour être lancé, mais aucun programme wine n’a été trouvé dans PATH. Installez Wine, ou enregistrez une version Linux du jeu.</translation>
    </message>
    <message>
        <source>The file is not executable: it has no permission to be run as a program.</source>
        <translation>Le fichier n’est pas exécutable&#xa0;: il n’a pas la permission d’être lancé comme programme.</translation>
    </message>
    <message>
        <source>The system could not run it (%1).</source>
        <translation>Le système n’a pas pu l’exécuter (%1).</translation>
    </message>
</context>
<context>
    <name>HostPort</name>
    <message>
        <source>the port must be a number from 1 to 65535</source>
        <translation>le port doit être un nombre de 1 à 65535</translation>
    </message>
    <message>
        <source>a port with a leading zero is not taken</source>
        <translation>un port commençant par un zéro n’est pas accepté</translation>
    </message>
    <message>
        <source>the &apos;[&apos; has no &apos;]&apos;</source>
        <translation>le « [ » n’a pas de « ] »</translation>
    </message>
    <message>
        <source>only &apos;:&apos; and a port may follow the &apos;]&apos;</source>
        <translation>seuls « : » et un port peuvent suivre le « ] »</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>l’hôte manque</translation>
    </message>
    <message>
        <source>the brackets hold an IPv6 address</source>
        <translation>les crochets doivent contenir une adresse IPv6</translation>
    </message>
    <message>
        <source>it names no port (HOST:PORT)</source>
        <translation>aucun port n’est indiqué (HÔTE:PORT)</translation>
    </message>
    <message>
        <source>write an IPv6 address in brackets, as [2001:db8::1]:28910</source>
        <translation>écrivez une adresse IPv6 entre crochets, comme [2001:db8::1]:28910</translation>
    </message>
</context>
<context>
    <name>InstanceChannel</name>
    <message>
        <source>%1 is not a socket.</source>
        <translation>%1 n’est pas un socket.</translation>
    </message>
    <message>
        <source>Each start opens a window of its own: the runtime directory %1 %2.</source>
        <translation>Chaque lancement ouvre sa propre fenêtre&#xa0;: le répertoire d’exécution %1 %2.</translation>
    </message>
    <message>
        <source>is not an absolute path</source>
        <translation>n’est pas un chemin absolu</translation>
    </message>
    <message>
        <source>cannot be used</source>
        <translation>est inutilisable</translation>
    </message>
    <message>
        <source>is not a folder</source>
        <translation>n’est pas un dossier</translation>
    </message>
    <message>
        <source>belongs to another user</source>
        <translation>appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>is open to other users</source>
        <translation>est ouvert aux autres utilisateurs</translation>
    </message>
    <message>
        <source>has too long a path for a socket</source>
        <translation>a un chemin trop long pour un socket</translation>
    </message>
    <message>
        <source>Each start opens a window of its own: %1</source>
        <translation>Chaque lancement ouvre sa propre fenêtre&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1; this one ends without a window.</source>
        <translation>%1&#xa0;; ce lancement se termine sans fenêtre.</translation>
    </message>
    <message>
        <source>another launcher of this session holds %1 and does not go on</source>
        <translation>un autre lanceur de cette session verrouille %1 et n’avance plus</translation>
    </message>
    <message>
        <source>the running launcher cannot be reached at %1</source>
        <translation>le lanceur ouvert est injoignable sur %1</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>the running launcher did not take the request on %1 within %2 s, and will not act on it</source>
        <translation>le lanceur ouvert n’a pas pris la demande sur %1 en %2&#xa0;s, et n’y donnera pas suite</translation>
    </message>
</context>
<context>
    <name>JoinLink</name>
    <message>
        <source>The join link &apos;%1&apos; names no server: %2.</source>
        <translation>Le lien de connexion «&#xa0;%1&#xa0;» ne désigne aucun serveur&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The server address &apos;%1&apos; after --connect names no server: %2.</source>
        <translation>L’adresse de serveur «&#xa0;%1&#xa0;» après --connect ne désigne aucun serveur&#xa0;: %2.</translation>
    </message>
    <message>
        <source>it names no host</source>
        <translation>aucun hôte n’est indiqué</translation>
    </message>
    <message>
        <source>the host is longer than a host name can be</source>
        <translation>l’hôte est plus long qu’un nom d’hôte ne peut l’être</translation>
    </message>
    <message>
        <source>the host holds a blank or a control character</source>
        <translation>l’hôte contient un espace ou un caractère de contrôle</translation>
    </message>
    <message>
        <source>the host starts with &apos;-&apos;</source>
        <translation>l’hôte commence par «&#xa0;-&#xa0;»</translation>
    </message>
    <message>
        <source>the host holds &apos;%1&apos;, which no host name holds</source>
        <translation>l’hôte contient «&#xa0;%1&#xa0;», qu’aucun nom d’hôte ne contient</translation>
    </message>
    <message>
        <source>it is longer than a host name and a port can be</source>
        <translation>le texte est plus long qu’un nom d’hôte et un port ne peuvent l’être</translation>
    </message>
    <message>
        <source>it does not start with zarvo://</source>
        <translation>le texte ne commence pas par zarvo://</translation>
    </message>
</context>
<context>
    <name>KeptServersFile</name>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>c’est %1, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a link, which the launcher does not follow here</source>
        <translation>c’est un lien, que le lanceur ne suit pas ici</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>il fait plus de %1 octets</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>il ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>its lines are not the ones the launcher writes</source>
        <translation>ses lignes ne sont pas celles qu’écrit le lanceur</translation>
    </message>
    <message>
        <source>The kept servers were not read from %1: %2. When a server is next pinned or joined, %1 is renamed to %3, where it is kept.</source>
        <translation>Les serveurs gardés n’ont pas été lus depuis %1 : %2. La prochaine fois qu’un serveur sera épinglé ou rejoint, %1 sera renommé en %3, où il sera conservé.</translation>
    </message>
    <message>
        <source>The kept servers could not be saved to %1.

%2</source>
        <translation>Les serveurs gardés n’ont pas pu être enregistrés dans %1.

%2</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Le dossier %1 n’a pas pu être créé.</translation>
    </message>
    <message>
        <source>it was not read when the window opened</source>
        <translation>il n’a pas été lu à l’ouverture de la fenêtre</translation>
    </message>
    <message>
        <source>What is there is kept, as %1, but it could not be renamed out of the way (%2).</source>
        <translation>Ce qui s’y trouve est conservé, car %1, mais n’a pas pu être renommé pour libérer la place (%2).</translation>
    </message>
    <message>
        <source>%1 was set aside as %2, as %3.</source>
        <translation>%1 a été mis de côté sous %2, car %3.</translation>
    </message>
</context>
<context>
    <name>LastListFile</name>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Le dossier %1 n’a pas pu être créé.</translation>
    </message>
    <message>
        <source>The cache folder %1 is a link or no folder, and is not written through.</source>
        <translation>Le dossier de cache %1 est un lien ou n’est pas un dossier ; rien n’est écrit à travers lui.</translation>
    </message>
</context>
<context>
    <name>LobbydirBinding</name>
    <message>
        <source>  %1: no such file</source>
        <translation>  %1 : fichier introuvable</translation>
    </message>
    <message>
        <source>  %1 on the system&apos;s library path: %2</source>
        <translation>  %1 dans le chemin des bibliothèques du système : %2</translation>
    </message>
    <message>
        <source>  %1: %2</source>
        <translation>  %1 : %2</translation>
    </message>
    <message>
        <source>The server-directory library could not be loaded from any of these places:</source>
        <translation>La bibliothèque d’annuaire des serveurs n’a pu être chargée depuis aucun de ces emplacements :</translation>
    </message>
    <message>
        <source>GetServerList returned %1. %2</source>
        <translation>GetServerList a renvoyé %1. %2</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Serveur : %1</translation>
    </message>
    <message>
        <source>the server-directory library could not be loaded</source>
        <translation>la bibliothèque d’annuaire des serveurs n’a pas pu être chargée</translation>
    </message>
    <message>
        <source>the server-directory library cannot ask a server directly</source>
        <translation>la bibliothèque d’annuaire des serveurs ne peut pas interroger un serveur directement</translation>
    </message>
    <message>
        <source>%1 has no GetServerListEx, which a newer liblobbydir has.</source>
        <translation>%1 n’a pas GetServerListEx, qu’a une liblobbydir plus récente.</translation>
    </message>
    <message>
        <source>the server did not answer</source>
        <translation>le serveur n’a pas répondu</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Le serveur n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>the server could not be asked</source>
        <translation>le serveur n’a pas pu être interrogé</translation>
    </message>
    <message>
        <source>GetServerListEx returned %1. %2</source>
        <translation>GetServerListEx a renvoyé %1. %2</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Essayez «&#xa0;%1 --help&#xa0;».</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>The option &apos;--master&apos;</source>
        <translation>L’option «&#xa0;--master&#xa0;»</translation>
    </message>
    <message>
        <source>The environment variable ZARVO_MASTER_HOST</source>
        <translation>La variable d’environnement ZARVO_MASTER_HOST</translation>
    </message>
    <message>
        <source>The built-in master list (the CMake cache variable ZARVO_MASTER_HOST)</source>
        <translation>La liste intégrée des serveurs maîtres (la variable de cache CMake ZARVO_MASTER_HOST)</translation>
    </message>
    <message>
        <source>Zarvo Netgame Launcher: browse the netgames a master server lists, then start
the game to join one of them or to host a game of your own.
Exit status: 0, or 2 when the command line is refused.</source>
        <translation>Zarvo Netgame Launcher&#xa0;: parcourez les parties en réseau que liste un serveur
maître, puis lancez le jeu pour en rejoindre une ou pour héberger votre propre
partie.
Code de sortie&#xa0;: 0, ou 2 quand la ligne de commande est refusée.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Affiche cette aide et quitte.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Affiche la version du programme et quitte.</translation>
    </message>
    <message>
        <source>Ask the master server on &lt;host&gt; (a name, an IPv4 address, or an IPv6 address in brackets: [2001:db8::1]:28910) for its netgames, on UDP port 28910 unless :port follows the host. Give the option once for each master, or name several masters separated by commas. Without this option the environment variable ZARVO_MASTER_HOST names the masters in the same form, and without that the launcher asks the built-in %1.</source>
        <translation>Demande ses parties en réseau au serveur maître sur &lt;host&gt; (un nom, une adresse IPv4, ou une adresse IPv6 entre crochets&#xa0;: [2001:db8::1]:28910), sur le port UDP 28910 sauf si :port suit l’hôte. Donnez l’option une fois par serveur maître, ou nommez-en plusieurs séparés par des virgules. Sans cette option, la variable d’environnement ZARVO_MASTER_HOST nomme les serveurs maîtres sous la même forme, et sans elle le lanceur interroge le serveur intégré %1.</translation>
    </message>
    <message>
        <source>Open the window to join the server at &lt;host:port&gt;, with the version it runs chosen. The game starts only when Play Zarvo is pressed. A join link zarvo://&lt;host:port&gt; in place of this option does the same; a launcher that is already open takes either and comes to the front.</source>
        <translation>Ouvre la fenêtre pour rejoindre le serveur à &lt;host:port&gt;, la version qu’il utilise étant choisie. Le jeu ne démarre que quand «&#xa0;Jouer à Zarvo&#xa0;» est pressé. Un lien de connexion zarvo://&lt;host:port&gt; à la place de cette option fait de même&#xa0;; un lanceur déjà ouvert accepte l’un comme l’autre et passe au premier plan.</translation>
    </message>
    <message>
        <source>A join link, zarvo://&lt;host:port&gt;.</source>
        <translation>Un lien de connexion, zarvo://&lt;host:port&gt;.</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>l’hôte manque</translation>
    </message>
    <message>
        <source>a host holds no blanks or control characters</source>
        <translation>un hôte ne contient ni espace ni caractère de contrôle</translation>
    </message>
    <message>
        <source>a host cannot start with &apos;-&apos;</source>
        <translation>un hôte ne peut pas commencer par «&#xa0;-&#xa0;»</translation>
    </message>
    <message>
        <source>a host name is at most %1 characters long</source>
        <translation>un nom d’hôte compte au plus %1 caractères</translation>
    </message>
    <message>
        <source>%1 has an empty entry in &apos;%2&apos;.</source>
        <translation>%1 contient une entrée vide dans «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1 names &apos;%2&apos;, which is not a master server: %3.</source>
        <translation>%1 désigne «&#xa0;%2&#xa0;», qui n’est pas un serveur maître&#xa0;: %3.</translation>
    </message>
    <message>
        <source>%1 names more than %2 master servers, the most that are asked.</source>
        <translation>%1 désigne plus de %2 serveurs maîtres, le plus grand nombre interrogé.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Option inconnue «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Give only one server to join.</source>
        <translation>Indiquez un seul serveur à rejoindre.</translation>
    </message>
    <message>
        <source>The option &apos;--master&apos; needs a host.</source>
        <translation>L’option «&#xa0;--master&#xa0;» demande un hôte.</translation>
    </message>
</context>
<context>
    <name>RefreshOutcome</name>
    <message>
        <source>Unable to connect to the Master Server.</source>
        <translation>Impossible de se connecter au serveur maître.</translation>
    </message>
    <message>
        <source>Number of servers:  %1</source>
        <translation>Nombre de serveurs : %1</translation>
    </message>
</context>
<context>
    <name>RefreshReport</name>
    <message>
        <source>Master server: %1</source>
        <translation>Serveur maître : %1</translation>
    </message>
    <message>
        <source>Master servers: %1</source>
        <translation>Serveurs maîtres : %1</translation>
    </message>
    <message>
        <source>None of the %1 servers of the last list, taken %2 (%3), answered when asked directly.</source>
        <translation>Aucun des %1 serveurs de la dernière liste, relevée %2 (%3), n&apos;a répondu à la demande directe.</translation>
    </message>
    <message>
        <source>Every master failed: the rows come from the last list, taken %1 (%2), whose servers were asked directly (%3 of %4 answered).</source>
        <translation>Aucun serveur maître n&apos;a répondu : les lignes viennent de la dernière liste, relevée %1 (%2), dont les serveurs ont été interrogés directement (%3 sur %4 ont répondu).</translation>
    </message>
    <message>
        <source>%1 servers were listed and %2 answered: %3 more than the %4 shown.</source>
        <translation>%1 serveurs étaient listés et %2 ont répondu : %3 de plus que les %4 affichés.</translation>
    </message>
    <message>
        <source>The rows were chosen in this order: pinned servers, then servers with players and a free slot, then empty ones, then full ones; the nearest first within each.</source>
        <translation>Les lignes ont été choisies dans cet ordre : serveurs épinglés, puis serveurs avec des joueurs et une place libre, puis serveurs vides, puis serveurs pleins ; dans chaque groupe, le plus proche d&apos;abord.</translation>
    </message>
    <message>
        <source>a moment ago</source>
        <translation>à l&apos;instant</translation>
    </message>
    <message>
        <source>1 minute ago</source>
        <translation>il y a 1 minute</translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation>il y a %1 minutes</translation>
    </message>
    <message>
        <source>1 hour ago</source>
        <translation>il y a 1 heure</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>il y a %1 heures</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>il y a %1 jours</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 listed servers were not asked.</source>
        <translation>%1 serveurs listés n&apos;ont pas été interrogés.</translation>
    </message>
    <message>
        <source>Every master failed: the rows are the pinned and recent servers, asked directly.</source>
        <translation>Aucun serveur maître n&apos;a répondu : les lignes sont les serveurs épinglés et récents, interrogés directement.</translation>
    </message>
</context>
<context>
    <name>ServerDetails</name>
    <message>
        <source>Players: %1</source>
        <translation>Joueurs : %1</translation>
    </message>
    <message>
        <source>Players: %1/%2 (full)</source>
        <translation>Joueurs : %1/%2 (plein)</translation>
    </message>
    <message>
        <source>Players: %1/%2</source>
        <translation>Joueurs : %1/%2</translation>
    </message>
    <message>
        <source>Map: %1</source>
        <translation>Carte : %1</translation>
    </message>
    <message>
        <source>Game type: %1</source>
        <translation>Mode de jeu : %1</translation>
    </message>
    <message>
        <source>Round trip: %1 ms</source>
        <translation>Ping : %1 ms</translation>
    </message>
</context>
<context>
    <name>ServerDirectory</name>
    <message>
        <source>The last server list could not be kept in %1: %2</source>
        <translation>La dernière liste de serveurs n’a pas pu être conservée dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>ServerStatus</name>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Up</source>
        <translation>Vers le haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Vers le bas</translation>
    </message>
</context>
<context>
    <name>VersionRegistry</name>
    <message>
        <source>it leads to %1, not a regular file</source>
        <translation>il mène à %1, pas à un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>il fait plus de %1 octets</translation>
    </message>
    <message>
        <source>it exists, but you have no permission to read it (%1); that is a matter of its permissions, not of what it holds</source>
        <translation>il existe, mais vous n’avez pas le droit de le lire (%1)&#xa0;; c’est une question de permissions, pas de contenu</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>il ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>it is a link that leads to no file (%1)</source>
        <translation>c’est un lien qui ne mène à aucun fichier (%1)</translation>
    </message>
    <message>
        <source>The game versions were not read from %1: %2.

The window shows the two default game versions.</source>
        <translation>Les versions du jeu n’ont pas été lues depuis %1&#xa0;: %2.

La fenêtre affiche les deux versions du jeu par défaut.</translation>
    </message>
    <message>
        <source>%1 is left as it is.</source>
        <translation>%1 est laissé tel quel.</translation>
    </message>
    <message>
        <source>When the window closes, %1 is renamed to %2, where it is kept, and the list in the window is saved as %1.</source>
        <translation>À la fermeture de la fenêtre, %1 est renommé en %2, où il est conservé, et la liste de la fenêtre est enregistrée sous %1.</translation>
    </message>
    <message>
        <source>The game versions could not be saved.

%1</source>
        <translation>Les versions du jeu n’ont pas pu être enregistrées.

%1</translation>
    </message>
    <message>
        <source>The game versions could not be saved to %1.

%2</source>
        <translation>Les versions du jeu n’ont pas pu être enregistrées dans %1.

%2</translation>
    </message>
    <message>
        <source>The list would take %L1 bytes, %L2 more than the %L3 bytes that the launcher reads at start, so it was not saved: the file there is kept as it was, without the changes made since the window opened.</source>
        <translation>La liste occuperait %L1 octets, soit %L2 de plus que les %L3 octets que le lanceur lit au démarrage&#xa0;; elle n’a donc pas été enregistrée&#xa0;: le fichier existant est conservé tel quel, sans les modifications faites depuis l’ouverture de la fenêtre.</translation>
    </message>
    <message>
        <source>There is no per-user configuration folder to save to: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation>Il n’y a pas de dossier de configuration de l’utilisateur où enregistrer&#xa0;: ni XDG_CONFIG_HOME ni HOME ne désigne un dossier absolu.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Le dossier %1 n’a pas pu être créé.</translation>
    </message>
    <message>
        <source>The folder %1 is missing; it is not made again, as only the per-user folder is the launcher&apos;s to create.</source>
        <translation>Le dossier %1 est absent&#xa0;; il n’est pas recréé, car le lanceur ne crée que le dossier propre à l’utilisateur.</translation>
    </message>
    <message>
        <source>it was not read when the window opened</source>
        <translation>il n’a pas été lu à l’ouverture de la fenêtre</translation>
    </message>
    <message>
        <source>What is there is kept, as %1, but it could not be renamed out of the way (%2).</source>
        <translation>Ce qui s’y trouve est conservé, car %1, mais n’a pas pu être renommé pour libérer la place (%2).</translation>
    </message>
    <message>
        <source>%1 was set aside as %2, as %3.</source>
        <translation>%1 a été mis de côté sous le nom %2, car %3.</translation>
    </message>
</context>
</TS>
