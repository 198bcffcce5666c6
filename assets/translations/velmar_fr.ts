<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BlockEditing</name>
    <message>
        <source>The |Time| field is not enabled and cannot be used.
To use |TIME|, tick &quot;Sign has Time&quot; in Options &gt; Environment.</source>
        <translation>Le champ |Time| n’est pas activé et ne peut pas être utilisé.
Pour utiliser |TIME|, cochez « Le panneau a l’heure » dans Options &gt; Environnement.</translation>
    </message>
    <message>
        <source>The |Date| field is not enabled and cannot be used.
To use |DATE|, tick &quot;Sign Has Date&quot; in Options &gt; Environment.</source>
        <translation>Le champ |Date| n’est pas activé et ne peut pas être utilisé.
Pour utiliser |DATE|, cochez « Le panneau a la date » dans Options &gt; Environnement.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the display %1 cannot be reached</source>
        <translation>l’affichage %1 est injoignable</translation>
    </message>
    <message>
        <source>there is no display to show the window on (DISPLAY is not set)</source>
        <translation>aucun affichage où montrer la fenêtre (DISPLAY n’est pas défini)</translation>
    </message>
    <message>
        <source>Start Velmar on the desktop, or on a virtual display with:
  xvfb-run -a velmar [FILE...]
</source>
        <translation>Lancez Velmar sur le bureau, ou sur un affichage virtuel avec :
  xvfb-run -a velmar [FICHIER...]
</translation>
    </message>
</context>
<context>
    <name>ConstantTimeSend</name>
    <message>
        <source>COM%1 did not take the frame within %2 ms</source>
        <translation>COM%1 n’a pas pris la trame en %2 ms</translation>
    </message>
    <message>
        <source>TimeSend failed</source>
        <translation>Envoi de l’heure en échec</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Envoi...</translation>
    </message>
    <message>
        <source>TimeSend is OFF</source>
        <translation>Envoi de l’heure DÉSACTIVÉ</translation>
    </message>
    <message>
        <source>TimeSend is ON</source>
        <translation>Envoi de l’heure ACTIVÉ</translation>
    </message>
    <message>
        <source>%1 address(es) over TCP</source>
        <translation>%1 adresse(s) par TCP</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>another transmission is under way</source>
        <translation>une autre transmission est en cours</translation>
    </message>
    <message>
        <source>the send failed</source>
        <translation>l’envoi a échoué</translation>
    </message>
    <message>
        <source>COM%1</source>
        <translation>COM%1</translation>
    </message>
    <message>
        <source>port %1 is not one of the serial ports COM1 to COM8</source>
        <translation>le port %1 n’est pas l’un des ports série COM1 à COM8</translation>
    </message>
    <message>
        <source>the baud rate setting %1 is not one of 0 to 6</source>
        <translation>le réglage de débit %1 n’est pas compris entre 0 et 6</translation>
    </message>
    <message>
        <source>cannot open COM%1 (%2): %3</source>
        <translation>impossible d’ouvrir COM%1 (%2) : %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) failed: %3</source>
        <translation>COM%1 (%2) a échoué : %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no frame: %3</source>
        <translation>COM%1 (%2) n’a pas pris la trame : %3</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>DialogSeam</name>
    <message>
        <source>Confirm Save As</source>
        <translation>Confirmer l’enregistrement</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.</source>
        <translation>%1
Ce dossier n’existe pas.</translation>
    </message>
    <message>
        <source>%1
This file does not exist.
Create the file?</source>
        <translation>%1
Ce fichier n’existe pas.
Créer le fichier ?</translation>
    </message>
</context>
<context>
    <name>DisplaySend</name>
    <message>
        <source>Error opening COM port. May be in use by another task.</source>
        <translation>Erreur à l’ouverture du port COM. Il est peut-être utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>The text holds a character that a display cannot be sent (a control character, or one outside Windows-1252).</source>
        <translation>Le texte contient un caractère qui ne peut pas être envoyé à un afficheur (un caractère de contrôle, ou un caractère hors de Windows-1252).</translation>
    </message>
</context>
<context>
    <name>HelpTopics</name>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Startup Tip</source>
        <translation>Conseil de démarrage</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Mots de passe</translation>
    </message>
    <message>
        <source>Block Editor</source>
        <translation>Éditeur de blocs</translation>
    </message>
    <message>
        <source>Printing a Message</source>
        <translation>Imprimer un message</translation>
    </message>
    <message>
        <source>Select Address and Message</source>
        <translation>Choisir l’adresse et le message</translation>
    </message>
    <message>
        <source>When a send fails</source>
        <translation>Quand un envoi échoue</translation>
    </message>
    <message>
        <source>Preview Message</source>
        <translation>Aperçu du message</translation>
    </message>
    <message>
        <source>Set Time On Sign</source>
        <translation>Régler l’heure du panneau</translation>
    </message>
    <message>
        <source>Set Date On Sign</source>
        <translation>Régler la date du panneau</translation>
    </message>
    <message>
        <source>Select Sign &amp; Scroll Speed</source>
        <translation>Choisir le panneau et la vitesse de défilement</translation>
    </message>
    <message>
        <source>Enter Sign Address &amp; Flash Rate</source>
        <translation>Adresse du panneau et fréquence de clignotement</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Environnement</translation>
    </message>
    <message>
        <source>Communications Setup</source>
        <translation>Configuration des communications</translation>
    </message>
    <message>
        <source>Send Through Network Printer</source>
        <translation>Envoyer par une imprimante réseau</translation>
    </message>
    <message>
        <source>Batch Send Editor</source>
        <translation>Éditeur d’envoi groupé</translation>
    </message>
    <message>
        <source>Sign Configuration</source>
        <translation>Configuration du panneau</translation>
    </message>
    <message>
        <source>Sign Refresh Speed</source>
        <translation>Fréquence de rafraîchissement du panneau</translation>
    </message>
    <message>
        <source>Constant Time Send</source>
        <translation>Envoi continu de l’heure</translation>
    </message>
    <message>
        <source>Send A Static Message</source>
        <translation>Envoyer un message statique</translation>
    </message>
    <message>
        <source>Send A Numeric Message</source>
        <translation>Envoyer un message numérique</translation>
    </message>
    <message>
        <source>Programmable Rate Counter</source>
        <translation>Compteur à cadence programmable</translation>
    </message>
    <message>
        <source>Scheduling Messages</source>
        <translation>Planification des messages</translation>
    </message>
    <message>
        <source>Terminal Assist and the terminal window</source>
        <translation>Assistant terminal et fenêtre de terminal</translation>
    </message>
</context>
<context>
    <name>OptionWalker</name>
    <message>
        <source>unknown option %1 (a FILE or text that begins with &quot;-&quot; goes after --)</source>
        <translation>option %1 inconnue (un FILE ou un texte commençant par « - » se place après --)</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>%1 needs a value (%1 %2)</source>
        <translation>%1 demande une valeur (%1 %2)</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 prend un nombre entier de %2 à %3, pas « %4 »</translation>
    </message>
</context>
<context>
    <name>ParallelTransmission</name>
    <message>
        <source>The IP address list is empty: nothing was sent.</source>
        <translation>La liste d’adresses IP est vide : rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>not sent: %1</source>
        <translation>non envoyé : %1</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>non envoyé</translation>
    </message>
    <message>
        <source>%1 addresses at once need about %2 open files, but this process may open only %3 (its hard limit); raise it (ulimit -Hn) or send to fewer addresses at once</source>
        <translation>%1 adresses à la fois demandent environ %2 fichiers ouverts, mais ce processus ne peut en ouvrir que %3 (sa limite stricte) ; augmentez-la (ulimit -Hn) ou envoyez à moins d’adresses à la fois</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>The printer &quot;%1&quot; is not installed.</source>
        <translation>L’imprimante « %1 » n’est pas installée.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not accepting jobs%2.</source>
        <translation>L’imprimante « %1 » n’accepte pas de travaux%2.</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Aucune imprimante n’est installée.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not start the job &quot;%2&quot;.</source>
        <translation>L’imprimante « %1 » n’a pas pu commencer le travail « %2 ».</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not begin page %2 of &quot;%3&quot;.</source>
        <translation>L’imprimante « %1 » n’a pas pu commencer la page %2 de « %3 ».</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the job &quot;%2&quot;.</source>
        <translation>L’imprimante « %1 » n’a pas pris le travail « %2 ».</translation>
    </message>
    <message numerus="yes">
        <source>Pages %1 to %2 were chosen, but &quot;%3&quot; has %n page(s).</source>
        <translation>
            <numerusform>Les pages %1 à %2 ont été choisies, mais « %3 » a %n page.</numerusform>
            <numerusform>Les pages %1 à %2 ont été choisies, mais « %3 » a %n pages.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
</context>
<context>
    <name>SerialPortOpener</name>
    <message>
        <source>%1 is in use by process %2</source>
        <translation>%1 est utilisé par le processus %2</translation>
    </message>
    <message>
        <source>%1 is locked by another program</source>
        <translation>%1 est verrouillé par un autre programme</translation>
    </message>
    <message>
        <source>%1 holds the port</source>
        <translation>%1 occupe le port</translation>
    </message>
    <message>
        <source>the far end has vanished (input/output error)</source>
        <translation>l’autre extrémité a disparu (erreur d’entrée-sortie)</translation>
    </message>
</context>
<context>
    <name>SignCommand</name>
    <message>
        <source>Error using COM Port. May be in use by another task.</source>
        <translation>Erreur d’utilisation du port COM. Il est peut-être utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>Error opening COM Port. May be in use by another task.</source>
        <translation>Erreur à l’ouverture du port COM. Il est peut-être utilisé par un autre programme.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Velmar for Windows</source>
        <translation>Velmar pour Windows</translation>
    </message>
    <message>
        <source>Version 3.00, Ethernet Capable</source>
        <translation>Version 3.00, compatible Ethernet</translation>
    </message>
    <message>
        <source>Made by the Velmar developers for the operators of message signs.</source>
        <translation>Réalisé par les développeurs de Velmar pour les opérateurs de panneaux à messages.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TAddressRateDialog</name>
    <message>
        <source>Enter Sign Address:</source>
        <translation>Adresse du panneau :</translation>
    </message>
    <message>
        <source>(0 = All)</source>
        <translation>(0 = tous)</translation>
    </message>
</context>
<context>
    <name>TBlockDialog</name>
    <message>
        <source>The sign holds what it shows for these seconds; the text is not used.</source>
        <translation>Le panneau garde son affichage pendant ces secondes ; le texte n’est pas utilisé.</translation>
    </message>
    <message>
        <source>The text is a remark kept in the message file; the sign never receives it.</source>
        <translation>Le texte est une remarque gardée dans le fichier du message ; le panneau ne le reçoit jamais.</translation>
    </message>
    <message>
        <source>Block Changes</source>
        <translation>Modification du bloc</translation>
    </message>
    <message>
        <source>Type of Block:</source>
        <translation>Type de bloc :</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Clignotant</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>Freeze After Displaying</source>
        <translation>Figer après affichage</translation>
    </message>
    <message>
        <source>Pause For:</source>
        <translation>Pause de :</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte :</translation>
    </message>
    <message>
        <source>Count: %1</source>
        <translation>Nombre : %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Défilement</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Saut</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Vers le haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Vers le bas</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Clignotement</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouverture</translation>
    </message>
    <message>
        <source>Wipe</source>
        <translation>Balayage</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>To Insert time, date or temperature into the text, type |TIME|, |DATE|, |TEMPF|, or |TEMPC| for Time, Date, Temp in F, and Temp in C respectively. Please note that not all signs support time and/or temperature.</source>
        <translation>Pour insérer l’heure, la date ou la température dans le texte, tapez |TIME|, |DATE|, |TEMPF| ou |TEMPC| pour l’heure, la date, la température en °F et la température en °C. Notez que tous les panneaux n’affichent pas l’heure ou la température.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TChangeRefreshDialog</name>
    <message>
        <source>Change Sign Refresh Rate...</source>
        <translation>Modifier la fréquence de rafraîchissement du panneau...</translation>
    </message>
    <message>
        <source>NOTE: This is only supported on certain types of signs.</source>
        <translation>REMARQUE : seuls certains types de panneaux le permettent.</translation>
    </message>
    <message>
        <source>Enter the row refresh rate in microseconds. Each row&apos;s on time is a multiple of this rate and can vary with the scroll speed. The lowest value is 250 and may cause the sign to scroll VERY slowly. The highest value is 5000. High values cause flickering.</source>
        <translation>Saisissez la fréquence de rafraîchissement des lignes en microsecondes. La durée d’allumage de chaque ligne est un multiple de cette valeur et peut varier avec la vitesse de défilement. La valeur minimale est 250 et peut rendre le défilement TRÈS lent. La valeur maximale est 5000. Les valeurs élevées provoquent un scintillement.</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Refresh:</source>
        <translation>Rafraîchissement :</translation>
    </message>
    <message>
        <source>The standard value is 500.</source>
        <translation>La valeur standard est 500.</translation>
    </message>
</context>
<context>
    <name>TComDlg</name>
    <message>
        <source>The message is printed on the network printers chosen when it is sent.</source>
        <translation>Le message est imprimé sur les imprimantes réseau choisies au moment de l’envoi.</translation>
    </message>
    <message>
        <source>Communications Setup</source>
        <translation>Configuration des communications</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>Port de communication</translation>
    </message>
    <message>
        <source>Network Printer</source>
        <translation>Imprimante réseau</translation>
    </message>
    <message>
        <source>IP: (Use List Below)</source>
        <translation>IP : (liste ci-dessous)</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>Débit en bauds</translation>
    </message>
    <message>
        <source>IP Address List To Send To:</source>
        <translation>Liste des adresses IP destinataires :</translation>
    </message>
    <message>
        <source>Add:</source>
        <translation>Ajouter :</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>COM%1:</source>
        <translation>COM%1 :</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
</context>
<context>
    <name>TCommStat1</name>
    <message>
        <source>Sending/Activating Message...</source>
        <translation>Envoi/activation du message...</translation>
    </message>
    <message>
        <source>ZARN is now sending out data to the signs...</source>
        <translation>ZARN envoie les données aux panneaux...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 of %2 bytes sent</source>
        <translation>%1 octets envoyés sur %2</translation>
    </message>
    <message>
        <source>The transmission window was closed before the end.</source>
        <translation>La fenêtre de transmission a été fermée avant la fin.</translation>
    </message>
    <message>
        <source>Sending failed at these addresses:
%1</source>
        <translation>L’envoi a échoué à ces adresses :
%1</translation>
    </message>
</context>
<context>
    <name>TCommandModel</name>
    <message>
        <source>one value</source>
        <translation>une valeur</translation>
    </message>
    <message>
        <source>a numeric display takes 0 to %1</source>
        <translation>un afficheur numérique en prend de 0 à %1</translation>
    </message>
    <message>
        <source>a preset takes 0 to %1 without its surrounding blanks</source>
        <translation>un préréglage en prend de 0 à %1 sans les blancs qui l’entourent</translation>
    </message>
    <message>
        <source>no command is called &quot;%1&quot;</source>
        <translation>aucune commande ne s’appelle « %1 »</translation>
    </message>
    <message>
        <source>unknown %1</source>
        <translation>inconnu : %1</translation>
    </message>
    <message>
        <source>%1 takes %2</source>
        <translation>%1 prend %2</translation>
    </message>
    <message>
        <source>%1 takes %2, not &quot;%3&quot;</source>
        <translation>%1 prend %2, pas « %3 »</translation>
    </message>
    <message>
        <source>%1 is needed</source>
        <translation>%1 est nécessaire</translation>
    </message>
    <message>
        <source>%1 or %2 is needed</source>
        <translation>%1 ou %2 est nécessaire</translation>
    </message>
    <message>
        <source>%1 and %2 go together</source>
        <translation>%1 et %2 vont ensemble</translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <translation>%1 va avec %2</translation>
    </message>
    <message>
        <source>give either %1 or %2, not both</source>
        <translation>donnez soit %1 soit %2, pas les deux</translation>
    </message>
    <message>
        <source>%1 has %2 characters; the display takes %3 (%4, %5 to %6)</source>
        <translation>%1 a %2 caractères ; l’afficheur en prend %3 (%4, %5 à %6)</translation>
    </message>
    <message>
        <source>%1 has %2 characters; %3</source>
        <translation>%1 a %2 caractères ; %3</translation>
    </message>
    <message>
        <source>%1 holds a line break; give each line as a text of its own</source>
        <translation>%1 contient un saut de ligne ; donnez chaque ligne comme un texte à part</translation>
    </message>
    <message>
        <source>%1, line %2, column %3: %4; it cannot go to a sign</source>
        <translation>%1, ligne %2, colonne %3 : %4 ; il ne peut pas être envoyé à un panneau</translation>
    </message>
    <message>
        <source>%1, character %2: %3; a display cannot be sent it</source>
        <translation>%1, caractère %2 : %3 ; il ne peut pas être envoyé à un afficheur</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, ligne %2</translation>
    </message>
    <message>
        <source>%1, block %2</source>
        <translation>%1, bloc %2</translation>
    </message>
    <message>
        <source>%1 does not parse as a block</source>
        <translation>%1 ne se lit pas comme un bloc</translation>
    </message>
    <message>
        <source>%1 does not parse as a block (%2)</source>
        <translation>%1 ne se lit pas comme un bloc (%2)</translation>
    </message>
    <message>
        <source>%1: no line of the message is left to send; nothing was done</source>
        <translation>%1 : il ne reste aucune ligne du message à envoyer ; rien n’a été fait</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>un nombre entier de %1 à %2</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>un nombre entier</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true ou false</translation>
    </message>
    <message>
        <source>%1 to %2 texts</source>
        <translation>de %1 à %2 textes</translation>
    </message>
    <message>
        <source>an array of texts</source>
        <translation>une liste de textes</translation>
    </message>
    <message>
        <source>an array of objects</source>
        <translation>une liste d’objets</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>un texte</translation>
    </message>
    <message>
        <source> takes &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> prend « %1 », pas « %2 »</translation>
    </message>
    <message>
        <source> takes a year from 1 to 9999, not &quot;%1&quot;</source>
        <translation> prend une année de 1 à 9999, pas « %1 »</translation>
    </message>
    <message>
        <source> takes a day of the calendar as &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> prend un jour du calendrier sous la forme « %1 », pas « %2 »</translation>
    </message>
    <message>
        <source> takes a time of day as &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> prend une heure sous la forme « %1 », pas « %2 »</translation>
    </message>
    <message>
        <source>: %1 does not exist on the local clock; the clocks skip it on that day (daylight saving time)</source>
        <translation> : %1 n’existe pas à l’heure locale ; les horloges la sautent ce jour-là (heure d’été)</translation>
    </message>
    <message>
        <source>it has %1 characters; a block line is read up to %2</source>
        <translation>elle a %1 caractères ; une ligne de bloc est lue jusqu’à %2</translation>
    </message>
    <message>
        <source>it is marked ERROR</source>
        <translation>elle est marquée ERROR</translation>
    </message>
    <message>
        <source>kind %1 has no block line; it must be 0 to 8</source>
        <translation>le type %1 n’a pas de ligne de bloc ; il doit être de 0 à 8</translation>
    </message>
</context>
<context>
    <name>TConfigDialog</name>
    <message>
        <source>Sign Configuration...</source>
        <translation>Configuration du panneau...</translation>
    </message>
    <message>
        <source>Use 2 Digit</source>
        <translation>Sur 2 chiffres</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>Bauds :</translation>
    </message>
    <message>
        <source>Current Sign Address (0 for any attached signs):</source>
        <translation>Adresse actuelle du panneau (0 pour tous les panneaux reliés) :</translation>
    </message>
    <message>
        <source>New Sign Address:</source>
        <translation>Nouvelle adresse du panneau :</translation>
    </message>
    <message>
        <source>New Sign Width (in characters, 16, 20, 24 std):</source>
        <translation>Nouvelle largeur (en caractères, 16, 20, 24 standard) :</translation>
    </message>
    <message>
        <source>New Sign Baud Rate:</source>
        <translation>Nouveau débit du panneau :</translation>
    </message>
    <message>
        <source>NOTE: This changes the actual sign configuration.</source>
        <translation>REMARQUE : ceci modifie la configuration du panneau lui-même.</translation>
    </message>
    <message>
        <source>NOTE: If you change baud rates, do not forget</source>
        <translation>REMARQUE : si vous changez de débit, n’oubliez pas</translation>
    </message>
    <message>
        <source>to change the communication setup as well.</source>
        <translation>de modifier aussi la configuration des communications.</translation>
    </message>
</context>
<context>
    <name>TDateDlg1</name>
    <message>
        <source>Set Date On Sign</source>
        <translation>Régler la date du panneau</translation>
    </message>
    <message>
        <source>Enter Date:</source>
        <translation>Saisissez la date :</translation>
    </message>
    <message>
        <source>Date is invalid. Please re-edit.</source>
        <translation>La date n’est pas valide. Veuillez la corriger.</translation>
    </message>
</context>
<context>
    <name>TEnvDlg</name>
    <message>
        <source>Environment</source>
        <translation>Environnement</translation>
    </message>
    <message>
        <source>Sign Width</source>
        <translation>Largeur du panneau</translation>
    </message>
    <message>
        <source>%1 Character</source>
        <translation>%1 caractères</translation>
    </message>
    <message>
        <source>Sign has Time</source>
        <translation>Le panneau a l’heure</translation>
    </message>
    <message>
        <source>Sign Has Date</source>
        <translation>Le panneau a la date</translation>
    </message>
    <message>
        <source>Constant Time Send is For Scrolling Signs</source>
        <translation>L’envoi continu de l’heure vise les panneaux défilants</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Couleur :</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
</context>
<context>
    <name>TFshdlg</name>
    <message>
        <source>Enter Sign Address &amp; Flash Rate</source>
        <translation>Adresse du panneau et fréquence de clignotement</translation>
    </message>
    <message>
        <source>Enter Flash Rate:</source>
        <translation>Fréquence de clignotement :</translation>
    </message>
    <message>
        <source>(0=Slowest, 2=Fastest)</source>
        <translation>(0 = la plus lente, 2 = la plus rapide)</translation>
    </message>
    <message>
        <source>(0 is standard)</source>
        <translation>(0 est la valeur standard)</translation>
    </message>
</context>
<context>
    <name>TGetPassDlg</name>
    <message>
        <source>Enter Support Password</source>
        <translation>Mot de passe d’assistance</translation>
    </message>
    <message>
        <source>To prevent accidental changes to the sign, this command requires a password in order to use it. Please call technical support for help in setting the configuration and getting the password.</source>
        <translation>Pour éviter toute modification accidentelle du panneau, cette commande demande un mot de passe. Appelez l’assistance technique pour obtenir de l’aide sur la configuration et le mot de passe.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Password is incorrect!</source>
        <translation>Mot de passe incorrect !</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>Velmar Help</source>
        <translation>Aide de Velmar</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Mots à chercher</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Chercher</translation>
    </message>
    <message>
        <source>Find topics with the words:</source>
        <translation>Rubriques contenant les mots :</translation>
    </message>
    <message>
        <source>Type words above and press Enter: the topics that hold all of them are listed here.</source>
        <translation>Tapez des mots ci-dessus et appuyez sur Entrée : les rubriques qui les contiennent tous s’affichent ici.</translation>
    </message>
    <message>
        <source>Type the words to find in the box above.</source>
        <translation>Tapez les mots à chercher dans la zone ci-dessus.</translation>
    </message>
    <message>
        <source>No topic holds all of these words.</source>
        <translation>Aucune rubrique ne contient tous ces mots.</translation>
    </message>
    <message>
        <source>%1 - Velmar Help</source>
        <translation>%1 – Aide de Velmar</translation>
    </message>
</context>
<context>
    <name>TMDIChild</name>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>This Block has an error in it. Please delete and insert a new block.</source>
        <translation>Ce bloc contient une erreur. Supprimez-le et insérez un nouveau bloc.</translation>
    </message>
    <message>
        <source>This Block previously had an error in it. Please delete and add a new one.</source>
        <translation>Ce bloc contenait une erreur. Supprimez-le et ajoutez-en un nouveau.</translation>
    </message>
    <message>
        <source>Edit Block</source>
        <translation>Modifier le bloc</translation>
    </message>
    <message>
        <source>Add New Block(s)</source>
        <translation>Ajouter un ou plusieurs blocs</translation>
    </message>
    <message>
        <source>Insert New Block</source>
        <translation>Insérer un nouveau bloc</translation>
    </message>
    <message>
        <source>Edit requires only 1 Selection.</source>
        <translation>La modification demande une seule sélection.</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete selected block(s)?</source>
        <translation>Voulez-vous vraiment supprimer le ou les blocs sélectionnés ?</translation>
    </message>
    <message>
        <source>There is no text on the Clipboard</source>
        <translation>Le presse-papiers ne contient pas de texte</translation>
    </message>
    <message>
        <source>Message has errors in it.</source>
        <translation>Le message contient des erreurs.</translation>
    </message>
    <message>
        <source>Message is free of errors.</source>
        <translation>Le message ne contient pas d’erreur.</translation>
    </message>
    <message>
        <source>This message will take %1 characters of storage in the sign.</source>
        <translation>Ce message occupera %1 caractères de mémoire dans le panneau.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened (a zero character in line %2).

Write the message as it stands over it, losing what followed?</source>
        <translation>%1 n’a pas été lu en entier à l’ouverture (un caractère nul à la ligne %2).

Écrire le message tel qu’il est par-dessus, en perdant la suite ?</translation>
    </message>
    <message>
        <source>Velmar ended without closing last time and kept the unsaved changes of:

%1

Restore them? Discard lets them go.</source>
        <translation>Velmar ne s’est pas fermé normalement la dernière fois et a gardé les modifications non enregistrées de :

%1

Les restaurer ? Abandonner les laisse partir.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Abandonner</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Where a send goes: Options &gt; Communications Setup</source>
        <translation>Où va un envoi : Options &gt; Configuration des communications</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>File related commands</source>
        <translation>Commandes des fichiers</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Créer un nouveau fichier</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Ouvrir un fichier existant</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close current file</source>
        <translation>Fermer le fichier actuel</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Enregistrer le fichier actuel</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Save current file as...</source>
        <translation>Enregistrer le fichier actuel sous...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Print the Current Message</source>
        <translation>Imprimer le message actuel</translation>
    </message>
    <message>
        <source>P&amp;rinter Setup...</source>
        <translation>Configuration de l’i&amp;mprimante...</translation>
    </message>
    <message>
        <source>Set up the Printer</source>
        <translation>Configurer l’imprimante</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Quitter l’application</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>Cut to clipboard</source>
        <translation>Couper vers le presse-papiers</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier vers le presse-papiers</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Coller depuis le presse-papiers</translation>
    </message>
    <message>
        <source>Paste &amp;Add</source>
        <translation>Coller à la &amp;fin</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloc</translation>
    </message>
    <message>
        <source>&amp;Add Block...</source>
        <translation>&amp;Ajouter un bloc...</translation>
    </message>
    <message>
        <source>Add a block</source>
        <translation>Ajouter un bloc</translation>
    </message>
    <message>
        <source>&amp;Insert Block...</source>
        <translation>&amp;Insérer un bloc...</translation>
    </message>
    <message>
        <source>Insert a Block</source>
        <translation>Insérer un bloc</translation>
    </message>
    <message>
        <source>&amp;Edit Block...</source>
        <translation>&amp;Modifier le bloc...</translation>
    </message>
    <message>
        <source>Edit a Block</source>
        <translation>Modifier un bloc</translation>
    </message>
    <message>
        <source>&amp;Delete Block(s)</source>
        <translation>&amp;Supprimer le ou les blocs</translation>
    </message>
    <message>
        <source>Delete Selected Block(s)</source>
        <translation>Supprimer le ou les blocs sélectionnés</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Message</translation>
    </message>
    <message>
        <source>Message Menu</source>
        <translation>Menu Message</translation>
    </message>
    <message>
        <source>&amp;Send Message</source>
        <translation>&amp;Envoyer le message</translation>
    </message>
    <message>
        <source>Sends message to sign</source>
        <translation>Envoie le message au panneau</translation>
    </message>
    <message>
        <source>&amp;Activate Message</source>
        <translation>&amp;Activer le message</translation>
    </message>
    <message>
        <source>Activates a message stored in the sign</source>
        <translation>Active un message enregistré dans le panneau</translation>
    </message>
    <message>
        <source>Pre&amp;view Message</source>
        <translation>A&amp;perçu du message</translation>
    </message>
    <message>
        <source>&amp;Pre-Check Message</source>
        <translation>&amp;Vérifier le message</translation>
    </message>
    <message>
        <source>Pre-checks the Message for Errors</source>
        <translation>Vérifie que le message ne contient pas d’erreur</translation>
    </message>
    <message>
        <source>&amp;Character Count</source>
        <translation>&amp;Nombre de caractères</translation>
    </message>
    <message>
        <source>Counts the number of characters required for the sign</source>
        <translation>Compte les caractères qu’occupe le message dans le panneau</translation>
    </message>
    <message>
        <source>Set &amp;Time on Sign</source>
        <translation>Régler l’&amp;heure du panneau</translation>
    </message>
    <message>
        <source>Sets the time on the sign</source>
        <translation>Règle l’heure du panneau</translation>
    </message>
    <message>
        <source>Set &amp;Date on Sign</source>
        <translation>Régler la &amp;date du panneau</translation>
    </message>
    <message>
        <source>Sets the date on sign</source>
        <translation>Règle la date du panneau</translation>
    </message>
    <message>
        <source>Set Scro&amp;ll Speed on Sign</source>
        <translation>Régler la vitesse de dé&amp;filement</translation>
    </message>
    <message>
        <source>Sets the scroll speed on the sign</source>
        <translation>Règle la vitesse de défilement du panneau</translation>
    </message>
    <message>
        <source>Set &amp;Flash Rate on Sign</source>
        <translation>Régler la fréquence de &amp;clignotement</translation>
    </message>
    <message>
        <source>Sets the flashing rate on the sign</source>
        <translation>Règle la fréquence de clignotement du panneau</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menu Options</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Police...</translation>
    </message>
    <message>
        <source>Changes the Font for displaying message</source>
        <translation>Change la police d’affichage des messages</translation>
    </message>
    <message>
        <source>&amp;Environment...</source>
        <translation>&amp;Environnement...</translation>
    </message>
    <message>
        <source>Changes some of the environment options</source>
        <translation>Change certaines options d’environnement</translation>
    </message>
    <message>
        <source>&amp;Communications Setup...</source>
        <translation>&amp;Configuration des communications...</translation>
    </message>
    <message>
        <source>Sets up communications for transmit</source>
        <translation>Configure les communications pour l’envoi</translation>
    </message>
    <message>
        <source>&amp;Sign Configuration...</source>
        <translation>Configuration du pa&amp;nneau...</translation>
    </message>
    <message>
        <source>Change &amp;Password...</source>
        <translation>Changer le &amp;mot de passe...</translation>
    </message>
    <message>
        <source>Constant Time Send</source>
        <translation>Envoi continu de l’heure</translation>
    </message>
    <message>
        <source>Sign &amp;Refresh Speed...</source>
        <translation>Fréquence de &amp;rafraîchissement...</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>Ou&amp;tils</translation>
    </message>
    <message>
        <source>Tools Menu</source>
        <translation>Menu Outils</translation>
    </message>
    <message>
        <source>&amp;Scheduler</source>
        <translation>&amp;Planificateur</translation>
    </message>
    <message>
        <source>Runs the scheduler program</source>
        <translation>Lance le planificateur</translation>
    </message>
    <message>
        <source>&amp;Terminal Assist</source>
        <translation>&amp;Assistant terminal</translation>
    </message>
    <message>
        <source>Runs the terminal debug program</source>
        <translation>Lance le programme de diagnostic par terminal</translation>
    </message>
    <message>
        <source>&amp;Batch Send Editor...</source>
        <translation>Éditeur d’&amp;envoi groupé...</translation>
    </message>
    <message>
        <source>Opens the Batch Send Editor</source>
        <translation>Ouvre l’éditeur d’envoi groupé</translation>
    </message>
    <message>
        <source>Terminal &amp;Window</source>
        <translation>&amp;Fenêtre de terminal</translation>
    </message>
    <message>
        <source>&amp;Static</source>
        <translation>&amp;Statique</translation>
    </message>
    <message>
        <source>Static Menu</source>
        <translation>Menu Statique</translation>
    </message>
    <message>
        <source>&amp;Numeric</source>
        <translation>N&amp;umérique</translation>
    </message>
    <message>
        <source>Numeric Menu</source>
        <translation>Menu Numérique</translation>
    </message>
    <message>
        <source>&amp;Serial Only...</source>
        <translation>&amp;Série uniquement...</translation>
    </message>
    <message>
        <source>Send Numbers to a simple display.</source>
        <translation>Envoyer des nombres à un afficheur simple.</translation>
    </message>
    <message>
        <source>&amp;Programmable Rate...</source>
        <translation>&amp;Cadence programmable...</translation>
    </message>
    <message>
        <source>Setup Rate over time counters.</source>
        <translation>Configurer les compteurs à cadence.</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Fe&amp;nêtre</translation>
    </message>
    <message>
        <source>Window related commands such as Tile and Cascade</source>
        <translation>Commandes des fenêtres comme Mosaïque et Cascade</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>Arrange windows to overlap</source>
        <translation>Disposer les fenêtres en cascade</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Mosaïque</translation>
    </message>
    <message>
        <source>Arrange windows without overlap</source>
        <translation>Disposer les fenêtres sans chevauchement</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Réorganiser les icônes</translation>
    </message>
    <message>
        <source>Arrange window icons at bottom of main window</source>
        <translation>Ranger les icônes des fenêtres en bas de la fenêtre principale</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Tout ré&amp;duire</translation>
    </message>
    <message>
        <source>Minimize all windows</source>
        <translation>Réduire toutes les fenêtres</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation>Rubriques d’aide</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Sommaire...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Startup Tip...</source>
        <translation>Conseil de démarrage...</translation>
    </message>
    <message>
        <source>Velmar Version 3.00</source>
        <translation>Velmar Version 3.00</translation>
    </message>
    <message>
        <source>Open|</source>
        <translation>Ouvrir|</translation>
    </message>
    <message>
        <source>Save|</source>
        <translation>Enregistrer|</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Cut|</source>
        <translation>Couper|</translation>
    </message>
    <message>
        <source>Copy|</source>
        <translation>Copier|</translation>
    </message>
    <message>
        <source>Paste|</source>
        <translation>Coller|</translation>
    </message>
    <message>
        <source>Paste Add</source>
        <translation>Coller à la fin</translation>
    </message>
    <message>
        <source>Exit|</source>
        <translation>Quitter|</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Envoyer le message</translation>
    </message>
    <message>
        <source>Activate Message</source>
        <translation>Activer le message</translation>
    </message>
    <message>
        <source>Add Block(s)</source>
        <translation>Ajouter un ou plusieurs blocs</translation>
    </message>
    <message>
        <source>Insert Block</source>
        <translation>Insérer un bloc</translation>
    </message>
    <message>
        <source>Edit Block</source>
        <translation>Modifier le bloc</translation>
    </message>
    <message>
        <source>Delete Block(s)</source>
        <translation>Supprimer le ou les blocs</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>TimeSend is OFF</source>
        <translation>Envoi de l’heure DÉSACTIVÉ</translation>
    </message>
    <message>
        <source>TimeSend is ON</source>
        <translation>Envoi de l’heure ACTIVÉ</translation>
    </message>
    <message>
        <source>TCP to 255.255.255.255</source>
        <translation>TCP vers 255.255.255.255</translation>
    </message>
</context>
<context>
    <name>TNumericDlg</name>
    <message>
        <source>Send A Numeric Message</source>
        <translation>Envoyer un message numérique</translation>
    </message>
    <message>
        <source>Address of Numeric Display:</source>
        <translation>Adresse de l’afficheur numérique :</translation>
    </message>
    <message>
        <source>Use 3 Digit Addressing</source>
        <translation>Adressage sur 3 chiffres</translation>
    </message>
    <message>
        <source>Send Address</source>
        <translation>Envoyer l’adresse</translation>
    </message>
    <message>
        <source>Value to Send:</source>
        <translation>Valeur à envoyer :</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Envoyer</translation>
    </message>
</context>
<context>
    <name>TOpenDialog</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Message Files (*.msg)</source>
        <translation>Fichiers de messages (*.msg)</translation>
    </message>
</context>
<context>
    <name>TPServDlg</name>
    <message>
        <source>Send Through Network Printer...</source>
        <translation>Envoyer par une imprimante réseau...</translation>
    </message>
    <message>
        <source>Select Printer or Printers with SHIFT or CTRL - CLICK:</source>
        <translation>Choisissez une ou plusieurs imprimantes avec MAJ+clic ou CTRL+clic :</translation>
    </message>
    <message>
        <source>Print to Selected Printers</source>
        <translation>Imprimer sur les imprimantes choisies</translation>
    </message>
</context>
<context>
    <name>TPassChgDlg</name>
    <message>
        <source>Change Password Dialog</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>Enter new password:</source>
        <translation>Nouveau mot de passe :</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>Confirmez le nouveau mot de passe :</translation>
    </message>
    <message>
        <source>NOTE: Password is case-sensitive.</source>
        <translation>REMARQUE : le mot de passe distingue majuscules et minuscules.</translation>
    </message>
    <message>
        <source>Password NOT confirmed. Password will NOT be changed.</source>
        <translation>Mot de passe NON confirmé. Le mot de passe ne sera PAS changé.</translation>
    </message>
    <message>
        <source>Password has been changed.</source>
        <translation>Le mot de passe a été changé.</translation>
    </message>
</context>
<context>
    <name>TPasswordDlg</name>
    <message>
        <source>Password is incorrect!</source>
        <translation>Mot de passe incorrect !</translation>
    </message>
    <message>
        <source>Velmar</source>
        <translation>Velmar</translation>
    </message>
    <message>
        <source>Checking the password...</source>
        <translation>Vérification du mot de passe...</translation>
    </message>
    <message>
        <source>Enter password:</source>
        <translation>Mot de passe :</translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source>Printing...</source>
        <translation>Impression...</translation>
    </message>
    <message>
        <source>ZARN is Printing</source>
        <translation>ZARN imprime</translation>
    </message>
</context>
<context>
    <name>TPrinterSetupDialog</name>
    <message>
        <source>Printer Setup</source>
        <translation>Configuration de l’imprimante</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Imprimante :</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Page :</translation>
    </message>
    <message>
        <source>Pa&amp;ge Setup...</source>
        <translation>Mise en pa&amp;ge...</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Aucune imprimante n’est installée.</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>paysage</translation>
    </message>
    <message>
        <source>portrait</source>
        <translation>portrait</translation>
    </message>
</context>
<context>
    <name>TProgRateDialog</name>
    <message>
        <source>Programmable Rate Counter...</source>
        <translation>Compteur à cadence programmable...</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Increment Time:</source>
        <translation>Temps d’incrément :</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Increment Counter by:</source>
        <translation>Incrémenter le compteur toutes les :</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Mins</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Secs</source>
        <translation>Sec</translation>
    </message>
    <message>
        <source>Tenths</source>
        <translation>Dixièmes</translation>
    </message>
    <message>
        <source>Hdths</source>
        <translation>Centièmes</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage :</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Prérégler</translation>
    </message>
    <message>
        <source>Preset Value:</source>
        <translation>Valeur initiale :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TRecentFilesMenu</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 n’existe plus.</translation>
    </message>
</context>
<context>
    <name>TRunf</name>
    <message>
        <source>Preview Message</source>
        <translation>Aperçu du message</translation>
    </message>
    <message>
        <source>Stopped...</source>
        <translation>Arrêté...</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 Character Display:</source>
        <translation>Afficheur de %1 caractères :</translation>
    </message>
    <message>
        <source>Frozen...</source>
        <translation>Figé...</translation>
    </message>
    <message>
        <source>Scroll Block</source>
        <translation>Bloc Défilement</translation>
    </message>
    <message>
        <source>Jump Block</source>
        <translation>Bloc Saut</translation>
    </message>
    <message>
        <source>Up Block</source>
        <translation>Bloc Vers le haut</translation>
    </message>
    <message>
        <source>Down Block</source>
        <translation>Bloc Vers le bas</translation>
    </message>
    <message>
        <source>Blink Block</source>
        <translation>Bloc Clignotement</translation>
    </message>
    <message>
        <source>Open Block</source>
        <translation>Bloc Ouverture</translation>
    </message>
    <message>
        <source>Wipe Block</source>
        <translation>Bloc Balayage</translation>
    </message>
    <message>
        <source>Pause Block</source>
        <translation>Bloc Pause</translation>
    </message>
    <message>
        <source>De&amp;lay:</source>
        <translation>Dé&amp;lai :</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom :</translation>
    </message>
    <message>
        <source>E&amp;xport GIF...</source>
        <translation>E&amp;xporter en GIF...</translation>
    </message>
    <message>
        <source>Export Animated GIF</source>
        <translation>Exporter un GIF animé</translation>
    </message>
    <message>
        <source>Animated GIF (*.gif)</source>
        <translation>GIF animé (*.gif)</translation>
    </message>
</context>
<context>
    <name>TSchedulerDlg</name>
    <message>
        <source>Scheduling Messages</source>
        <translation>Planification des messages</translation>
    </message>
    <message>
        <source>Select a Slot above, enter data below and click Change or Delete</source>
        <translation>Choisissez un créneau ci-dessus, saisissez les données ci-dessous et cliquez sur Modifier ou Supprimer</translation>
    </message>
    <message>
        <source>Then enter sign address when finished and click Send All Now.</source>
        <translation>Saisissez ensuite l’adresse du panneau et cliquez sur Tout envoyer.</translation>
    </message>
    <message>
        <source>Send All Now!</source>
        <translation>Tout envoyer !</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Month: (99 for Everyday):</source>
        <translation>Mois (99 pour tous les jours) :</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Jour :</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Année :</translation>
    </message>
    <message>
        <source>Hour:</source>
        <translation>Heure :</translation>
    </message>
    <message>
        <source>Minute:</source>
        <translation>Minute :</translation>
    </message>
    <message>
        <source>Message Number to Activate:</source>
        <translation>Numéro du message à activer :</translation>
    </message>
    <message>
        <source>Sign Address to Send To:</source>
        <translation>Adresse du panneau destinataire :</translation>
    </message>
    <message>
        <source>Open/Create Scheduling File</source>
        <translation>Ouvrir/créer un fichier de planification</translation>
    </message>
    <message>
        <source>Scheduling Messages (*.sct)</source>
        <translation>Fichiers de planification (*.sct)</translation>
    </message>
    <message>
        <source>%1

The slots hold what was read before that. Done asks before it writes them over the file.</source>
        <translation>%1

Les créneaux contiennent ce qui a été lu jusque-là. Terminé demande confirmation avant de les écrire dans le fichier.</translation>
    </message>
    <message>
        <source>Error using COM Port. May be in use by another task.</source>
        <translation>Erreur d’utilisation du port COM. Il est peut-être utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened.

Write the 32 slots as they stand now over it?</source>
        <translation>%1 n’a pas été lu en entier à l’ouverture.

Écrire par-dessus les 32 créneaux tels qu’ils sont maintenant ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>

Leave the scheduler without saving the slots?</source>
        <translation>

Quitter le planificateur sans enregistrer les créneaux ?</translation>
    </message>
</context>
<context>
    <name>TScrDlg</name>
    <message>
        <source>Select Sign &amp; Scroll Speed</source>
        <translation>Choisir le panneau et la vitesse de défilement</translation>
    </message>
    <message>
        <source>Enter Scroll Speed:</source>
        <translation>Vitesse de défilement :</translation>
    </message>
    <message>
        <source>(0=Fastest, 3=Slowest)</source>
        <translation>(0 = la plus rapide, 3 = la plus lente)</translation>
    </message>
    <message>
        <source>(2 is standard)</source>
        <translation>(2 est la valeur standard)</translation>
    </message>
</context>
<context>
    <name>TSigdlg</name>
    <message>
        <source>Select Address and Message</source>
        <translation>Choisir l’adresse et le message</translation>
    </message>
    <message>
        <source>Message has duration (use below)</source>
        <translation>Le message a une durée (voir ci-dessous)</translation>
    </message>
    <message>
        <source>Urgent Message (If Supported)</source>
        <translation>Message urgent (si pris en charge)</translation>
    </message>
    <message>
        <source>Sign Address:</source>
        <translation>Adresse du panneau :</translation>
    </message>
    <message>
        <source>(Set to 0 for ALL signs)</source>
        <translation>(0 pour TOUS les panneaux)</translation>
    </message>
    <message>
        <source>Message Number:</source>
        <translation>Numéro du message :</translation>
    </message>
    <message>
        <source>(Set to 0 for config message)</source>
        <translation>(0 pour le message de configuration)</translation>
    </message>
    <message>
        <source>Options below are only supported for</source>
        <translation>Les options ci-dessous ne sont prises en charge que par</translation>
    </message>
    <message>
        <source>special signs, not standard.</source>
        <translation>des panneaux spéciaux, pas par les panneaux standard.</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Durée :</translation>
    </message>
    <message>
        <source>secs</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Message # to show after:</source>
        <translation>N° du message à afficher ensuite :</translation>
    </message>
    <message>
        <source>Urgent Alarm Duration:</source>
        <translation>Durée de l’alarme urgente :</translation>
    </message>
    <message>
        <source>Secs</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Error opening COM port. May be in use by another task.</source>
        <translation>Erreur à l’ouverture du port COM. Il est peut-être utilisé par un autre programme.</translation>
    </message>
</context>
<context>
    <name>TStaticDialog</name>
    <message>
        <source>Send A Static Message</source>
        <translation>Envoyer un message statique</translation>
    </message>
    <message>
        <source>Number of Characters on Display:</source>
        <translation>Nombre de caractères de l’afficheur :</translation>
    </message>
    <message>
        <source>Starting Address of Display:</source>
        <translation>Adresse du premier afficheur :</translation>
    </message>
    <message>
        <source>Center on Display:</source>
        <translation>Centrer sur l’afficheur :</translation>
    </message>
    <message>
        <source>Number of Lines to Send:</source>
        <translation>Nombre de lignes à envoyer :</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Text to send:</source>
        <translation>Texte à envoyer :</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Envoyer</translation>
    </message>
</context>
<context>
    <name>TTermAst</name>
    <message>
        <source>Terminal Assist</source>
        <translation>Assistant terminal</translation>
    </message>
    <message>
        <source>Characters Sent:</source>
        <translation>Caractères envoyés :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Terminal Assist is for use only with support from Dorvane, Inc. Do you wish to proceed?</source>
        <translation>L’assistant terminal ne doit être utilisé qu’avec l’aide de Dorvane, Inc. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Cannot open Comm port. May be in use by another task.</source>
        <translation>Impossible d’ouvrir le port COM. Il est peut-être utilisé par un autre programme.</translation>
    </message>
</context>
<context>
    <name>TTermWin</name>
    <message>
        <source>The terminal window lost %1: %2</source>
        <translation>La fenêtre de terminal a perdu %1 : %2</translation>
    </message>
    <message>
        <source>The Communications Setup sends through the network printer; the terminal window needs one of the serial ports COM1 to COM8.</source>
        <translation>La configuration des communications envoie par l’imprimante réseau ; la fenêtre de terminal a besoin de l’un des ports série COM1 à COM8.</translation>
    </message>
    <message>
        <source>The Communications Setup sends to the IP address list; the terminal window needs one of the serial ports COM1 to COM8.</source>
        <translation>La configuration des communications envoie à la liste d’adresses IP ; la fenêtre de terminal a besoin de l’un des ports série COM1 à COM8.</translation>
    </message>
    <message>
        <source>Port %1 is not one of the serial ports COM1 to COM8.</source>
        <translation>Le port %1 n’est pas l’un des ports série COM1 à COM8.</translation>
    </message>
    <message>
        <source>The baud rate setting %1 is not one of 0 to 6.</source>
        <translation>Le réglage de débit %1 n’est pas compris entre 0 et 6.</translation>
    </message>
    <message>
        <source>TermWin</source>
        <translation>TermWin</translation>
    </message>
    <message>
        <source>the terminal window</source>
        <translation>la fenêtre de terminal</translation>
    </message>
    <message>
        <source>Cannot open %1 for the terminal window: %2</source>
        <translation>Impossible d’ouvrir %1 pour la fenêtre de terminal : %2</translation>
    </message>
</context>
<context>
    <name>TTimeDlg1</name>
    <message>
        <source>Set Time On Sign</source>
        <translation>Régler l’heure du panneau</translation>
    </message>
    <message>
        <source>Enter Time:</source>
        <translation>Saisissez l’heure :</translation>
    </message>
    <message>
        <source>Time is invalid. Please re-edit.</source>
        <translation>L’heure n’est pas valide. Veuillez la corriger.</translation>
    </message>
</context>
<context>
    <name>Tbatchs</name>
    <message>
        <source>&lt;no file&gt;</source>
        <translation>&lt;aucun fichier&gt;</translation>
    </message>
    <message>
        <source>Batch Send Files (*.bsd)</source>
        <translation>Fichiers d’envoi groupé (*.bsd)</translation>
    </message>
    <message>
        <source>Batch Send Editor</source>
        <translation>Éditeur d’envoi groupé</translation>
    </message>
    <message>
        <source>FileName:</source>
        <translation>Nom du fichier :</translation>
    </message>
    <message>
        <source>Send Commands:</source>
        <translation>Commandes d’envoi :</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>A&amp;jouter...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Modifier...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>E&amp;xecute</source>
        <translation>E&amp;xécuter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Open/Create Batch File</source>
        <translation>Ouvrir/créer un fichier d’envoi groupé</translation>
    </message>
    <message>
        <source>%1

The list is left as it was; saving it asks for a file.</source>
        <translation>%1

La liste reste telle qu’elle était ; l’enregistrement demandera un fichier.</translation>
    </message>
    <message>
        <source>Select FileName to Send</source>
        <translation>Choisir le fichier à envoyer</translation>
    </message>
    <message>
        <source>Message Files (*.msg)</source>
        <translation>Fichiers de messages (*.msg)</translation>
    </message>
    <message>
        <source>Send command %1 does not read: %2</source>
        <translation>La commande d’envoi %1 est illisible : %2</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Ok to delete selected send command?</source>
        <translation>Supprimer la commande d’envoi sélectionnée ?</translation>
    </message>
    <message>
        <source>%1 does not exist and will be ignored.</source>
        <translation>%1 n’existe pas et sera ignoré.</translation>
    </message>
    <message>
        <source>Cannot open Comm port. May be in use by another task.</source>
        <translation>Impossible d’ouvrir le port COM. Il est peut-être utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>%1 batch file was sent.</source>
        <translation>Le fichier d’envoi groupé %1 a été envoyé.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>%1 has changed. Do you wish to save it?</source>
        <translation>%1 a été modifié. Voulez-vous l’enregistrer ?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds a zero character in line %2, where the batch ends: the rest of that line and every line after it were left out. Saving asks before it writes the shorter list over the file.</source>
        <translation>« %1 » contient un caractère nul à la ligne %2, où le lot s’arrête : le reste de cette ligne et toutes les lignes suivantes ont été laissés de côté. L’enregistrement demande confirmation avant d’écrire la liste plus courte dans le fichier.</translation>
    </message>
    <message>
        <source>The batch was sent.</source>
        <translation>Le lot a été envoyé.</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened (a zero character in line %2).

Write the list as it stands over it, losing what followed?</source>
        <translation>%1 n’a pas été lu en entier à l’ouverture (un caractère nul à la ligne %2).

Écrire la liste telle qu’elle est par-dessus, en perdant la suite ?</translation>
    </message>
</context>
<context>
    <name>TdlgStartupTip</name>
    <message>
        <source>Startup Tip...</source>
        <translation>Conseil de démarrage...</translation>
    </message>
    <message>
        <source>Welcome To Velmar!</source>
        <translation>Bienvenue dans Velmar !</translation>
    </message>
    <message>
        <source>FIRST: Setup your communications by Options...Communications Setup.</source>
        <translation>D’ABORD : configurez les communications avec Options &gt; Configuration des communications.</translation>
    </message>
    <message>
        <source>NEXT: Refer to the type of message below for next steps...</source>
        <translation>ENSUITE : voyez ci-dessous les étapes suivantes selon le type de message...</translation>
    </message>
    <message>
        <source>For Scrolling Signs...</source>
        <translation>Pour les panneaux défilants...</translation>
    </message>
    <message>
        <source>Create a new message by File...New. Then add block(s) by using Block...Add Block. When finished, save the message by using File..Save. Then send the message by using  Message..Send Message.</source>
        <translation>Créez un nouveau message avec Fichier &gt; Nouveau. Ajoutez ensuite des blocs avec Bloc &gt; Ajouter un bloc. Une fois terminé, enregistrez le message avec Fichier &gt; Enregistrer. Envoyez-le ensuite avec Message &gt; Envoyer le message.</translation>
    </message>
    <message>
        <source>For Multi-Line Static Signs...</source>
        <translation>Pour les afficheurs statiques à plusieurs lignes...</translation>
    </message>
    <message>
        <source>Click Static on the menu. Select the number of characters the signs are, how many lines, and whether or not you want centered messages. Select the starting address as well (typically stays at 1). Enter messages and click OK to send.</source>
        <translation>Cliquez sur Statique dans le menu. Choisissez le nombre de caractères des afficheurs, le nombre de lignes et si les messages doivent être centrés. Choisissez aussi l’adresse de départ (en général 1). Saisissez les messages et cliquez sur Envoyer.</translation>
    </message>
    <message>
        <source>For Numeric Signs...</source>
        <translation>Pour les afficheurs numériques...</translation>
    </message>
    <message>
        <source>Click Numeric...Serial only OR Numeric..Programmable rate depending on the type of display. Enter the appropriate data and address.  Click Send/Preset to send data.</source>
        <translation>Cliquez sur Numérique &gt; Série uniquement OU Numérique &gt; Cadence programmable selon le type d’afficheur. Saisissez les données et l’adresse. Cliquez sur Envoyer ou Prérégler pour envoyer les données.</translation>
    </message>
    <message>
        <source>Always show this upon startup</source>
        <translation>Toujours afficher au démarrage</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TimeSendControl</name>
    <message>
        <source>Constant Time Send could not send the time: %1

It tries again at every turn.</source>
        <translation>L’envoi continu de l’heure n’a pas pu envoyer l’heure : %1

Il réessaie à chaque tour.</translation>
    </message>
</context>
<context>
    <name>Transmission</name>
    <message>
        <source>COM%1 (%2): stopped after %3 of %4 bytes</source>
        <translation>COM%1 (%2) : arrêté après %3 octets sur %4</translation>
    </message>
    <message>
        <source>COM%1: stopped before the port was opened; nothing was sent</source>
        <translation>COM%1 : arrêté avant l’ouverture du port ; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes, %3 of them not acknowledged</source>
        <translation>arrêté après %1 octets sur %2, dont %3 non acquittés</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes</source>
        <translation>arrêté après %1 octets sur %2</translation>
    </message>
    <message>
        <source>not sent: stopped before this address</source>
        <translation>non envoyé : arrêté avant cette adresse</translation>
    </message>
    <message>
        <source>%1: sent, %2 bytes
</source>
        <translation>%1 : envoyé, %2 octets
</translation>
    </message>
    <message>
        <source>The IP address list is empty: nothing was sent.</source>
        <translation>La liste d’adresses IP est vide : rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>Port %1 is not one of the serial ports COM1 to COM8.</source>
        <translation>Le port %1 n’est pas l’un des ports série COM1 à COM8.</translation>
    </message>
    <message>
        <source>The baud rate setting %1 is not one of 0 to 6.</source>
        <translation>Le réglage de débit %1 n’est pas compris entre 0 et 6.</translation>
    </message>
    <message>
        <source>Cannot open COM%1 (%2): %3</source>
        <translation>Impossible d’ouvrir COM%1 (%2) : %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) failed after %3 of %4 bytes: %5</source>
        <translation>COM%1 (%2) a échoué après %3 octets sur %4 : %5</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no more bytes after %3 of %4</source>
        <translation>COM%1 (%2) n’a plus pris d’octets après %3 sur %4</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no byte for %3 seconds; stopped after %4 of %5 bytes</source>
        <translation>COM%1 (%2) n’a pris aucun octet pendant %3 secondes ; arrêté après %4 octets sur %5</translation>
    </message>
    <message>
        <source>no connection within %1 ms</source>
        <translation>pas de connexion en %1 ms</translation>
    </message>
    <message>
        <source>writing failed after %1 of %2 bytes: %3</source>
        <translation>l’écriture a échoué après %1 octets sur %2 : %3</translation>
    </message>
    <message>
        <source>%1 of the %2 bytes written were never acknowledged by the far end</source>
        <translation>%1 des %2 octets écrits n’ont jamais été acquittés par l’autre extrémité</translation>
    </message>
    <message>
        <source>cut off by the %1-second limit after %2 of %3 bytes</source>
        <translation>interrompu par la limite de %1 secondes après %2 octets sur %3</translation>
    </message>
    <message>
        <source>the far end closed the connection</source>
        <translation>l’autre extrémité a fermé la connexion</translation>
    </message>
    <message>
        <source>no connection: %1</source>
        <translation>pas de connexion : %1</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d’ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>stopped before the far end had every byte</source>
        <translation>arrêté avant que l’autre extrémité ait reçu chaque octet</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>envoyé</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> et %1 de plus</translation>
    </message>
    <message>
        <source>%1 addresses: %2 (%3)
</source>
        <translation>%1 adresses : %2 (%3)
</translation>
    </message>
    <message>
        <source>writing failed: %1</source>
        <translation>l’écriture a échoué : %1</translation>
    </message>
    <message>
        <source>cut off by the %1-second limit</source>
        <translation>interrompu par la limite de %1 secondes</translation>
    </message>
    <message>
        <source>bytes never acknowledged by the far end</source>
        <translation>octets jamais acquittés par l’autre extrémité</translation>
    </message>
    <message>
        <source>connection reset by the far end</source>
        <translation>connexion réinitialisée par l’autre extrémité</translation>
    </message>
    <message>
        <source>connection lost: %1</source>
        <translation>connexion perdue : %1</translation>
    </message>
    <message>
        <source>%1 before the first byte</source>
        <translation>%1 avant le premier octet</translation>
    </message>
    <message>
        <source>%1 after it had %2 of %3 bytes</source>
        <translation>%1 après avoir reçu %2 octets sur %3</translation>
    </message>
    <message>
        <source>the far end closed its sending side</source>
        <translation>l’autre extrémité a fermé son sens d’émission</translation>
    </message>
</context>
<context>
    <name>ZarnGlob</name>
    <message>
        <source>The transmission was left unfinished.</source>
        <translation>La transmission est restée inachevée.</translation>
    </message>
    <message>
        <source>Another transmission is under way.</source>
        <translation>Une autre transmission est en cours.</translation>
    </message>
    <message>
        <source>The network printer route is not available.</source>
        <translation>La voie par imprimante réseau n’est pas disponible.</translation>
    </message>
    <message>
        <source>COM%1 at %2 baud</source>
        <translation>COM%1 à %2 bauds</translation>
    </message>
    <message>
        <source>Network printer route</source>
        <translation>Voie de l’imprimante réseau</translation>
    </message>
    <message>
        <source>TCP to no address</source>
        <translation>TCP vers aucune adresse</translation>
    </message>
    <message>
        <source>TCP to %1</source>
        <translation>TCP vers %1</translation>
    </message>
    <message>
        <source>TCP to %1 addresses</source>
        <translation>TCP vers %1 adresses</translation>
    </message>
    <message>
        <source>No route</source>
        <translation>Aucune voie</translation>
    </message>
    <message>
        <source>Nothing could be sent: the frame&apos;s first byte is zero, which ends it. A protocol code in ZARN2.INI whose low byte is 0 (256, for example) does that; set it to the code the signs expect.</source>
        <translation>Rien n’a pu être envoyé : le premier octet de la trame est nul, ce qui la termine. Un code de protocole de ZARN2.INI dont l’octet de poids faible vaut 0 (256 par exemple) en est la cause ; réglez-le sur le code qu’attendent les panneaux.</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>takes no FILE; did you mean send?</source>
        <translation>ne prend pas de FILE ; vouliez-vous dire send ?</translation>
    </message>
    <message>
        <source>the batch is empty; nothing was sent</source>
        <translation>le lot est vide ; rien n’a été envoyé</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 does not exist and will be ignored.</source>
        <translation>velmarctl %1: %2 n’existe pas et sera ignoré.</translation>
    </message>
    <message>
        <source>no FILE given</source>
        <translation>aucun FILE donné</translation>
    </message>
    <message>
        <source>--mark cannot write to standard input</source>
        <translation>--mark ne peut pas écrire sur l’entrée standard</translation>
    </message>
    <message>
        <source>%1 is left as it was: %2</source>
        <translation>%1 reste tel quel : %2</translation>
    </message>
    <message>
        <source>velmarctl %1: %2</source>
        <translation>velmarctl %1: %2</translation>
    </message>
    <message>
        <source>takes at most one FILE</source>
        <translation>prend au plus un FILE</translation>
    </message>
    <message>
        <source>%1 not parse; nothing was done (--strict)</source>
        <translation>%1 ; rien n’a été fait (--strict)</translation>
    </message>
    <message>
        <source>1 line does</source>
        <translation>1 ligne n’est pas lisible</translation>
    </message>
    <message>
        <source>%1 lines do</source>
        <translation>%1 lignes ne sont pas lisibles</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>entrée standard</translation>
    </message>
    <message>
        <source>%1:%2: holds a zero character, which would end the text there and leave out the rest; the file is refused</source>
        <translation>%1:%2: contient un caractère nul, qui terminerait le texte à cet endroit et laisserait de côté la suite ; le fichier est refusé</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot;</source>
        <translation>« %1 » inattendu</translation>
    </message>
    <message>
        <source>--scroller and --display choose different modes; give one</source>
        <translation>--scroller et --display choisissent des modes différents ; donnez-en un</translation>
    </message>
    <message>
        <source>--dry-run prints one frame; give it with --once</source>
        <translation>--dry-run affiche une trame ; donnez-le avec --once</translation>
    </message>
    <message>
        <source>--at is for --once --dry-run: signs are sent the time of now</source>
        <translation>--at ne vaut que pour --once --dry-run : les panneaux reçoivent l’heure actuelle</translation>
    </message>
    <message>
        <source>clock displays are sent over a serial port only; give --com N</source>
        <translation>les horloges ne sont servies que par un port série ; donnez --com N</translation>
    </message>
    <message>
        <source>scrolling signs take the time over a serial port or TCP; give --com N or --ip ADDRESS</source>
        <translation>les panneaux défilants reçoivent l’heure par un port série ou par TCP ; donnez --com N ou --ip ADDRESS</translation>
    </message>
    <message>
        <source>the TCP route has no address; give --ip ADDRESS</source>
        <translation>la voie TCP n’a pas d’adresse ; donnez --ip ADDRESS</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 the send to %3 failed: %4</source>
        <translation>velmarctl %1: %2 l’envoi vers %3 a échoué : %4</translation>
    </message>
    <message>
        <source>stopped by a signal</source>
        <translation>arrêté par un signal</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 mode over %3; stop with Ctrl+C or SIGTERM</source>
        <translation>velmarctl %1: mode %2 par %3 ; arrêt avec Ctrl+C ou SIGTERM</translation>
    </message>
    <message>
        <source>velmarctl %1: stopped</source>
        <translation>velmarctl %1: arrêté</translation>
    </message>
    <message>
        <source>takes exactly one FILE</source>
        <translation>prend exactement un FILE</translation>
    </message>
    <message>
        <source>velmarctl: no command given; try velmarctl --help</source>
        <translation>velmarctl: aucune commande donnée ; voir velmarctl --help</translation>
    </message>
    <message>
        <source>velmarctl: --completion takes bash, zsh or fish</source>
        <translation>velmarctl: --completion prend bash, zsh ou fish</translation>
    </message>
    <message>
        <source>velmarctl: unknown command &quot;%1&quot;; try velmarctl --help</source>
        <translation>velmarctl: commande « %1 » inconnue ; voir velmarctl --help</translation>
    </message>
    <message>
        <source>velmarctl: </source>
        <translation>velmarctl: </translation>
    </message>
    <message>
        <source>takes --master and nothing else</source>
        <translation>prend --master et rien d’autre</translation>
    </message>
    <message>
        <source>no password given</source>
        <translation>aucun mot de passe donné</translation>
    </message>
    <message>
        <source>the two entries differ; nothing was changed</source>
        <translation>les deux saisies diffèrent ; rien n’a été changé</translation>
    </message>
    <message>
        <source>no password on standard input</source>
        <translation>aucun mot de passe sur l’entrée standard</translation>
    </message>
    <message>
        <source>the master password must not be empty</source>
        <translation>le mot de passe maître ne doit pas être vide</translation>
    </message>
    <message>
        <source>velmarctl %1: the master password has been set</source>
        <translation>velmarctl %1: le mot de passe maître a été défini</translation>
    </message>
    <message>
        <source>--width must be 16, 20 or 24, not &quot;%1&quot;</source>
        <translation>--width doit valoir 16, 20 ou 24, pas « %1 »</translation>
    </message>
    <message>
        <source>more than one FILE given</source>
        <translation>plus d’un FILE donné</translation>
    </message>
    <message>
        <source>no message FILE given</source>
        <translation>aucun message comme FILE donné</translation>
    </message>
    <message>
        <source>no --gif OUT.gif given</source>
        <translation>aucun --gif OUT.gif donné</translation>
    </message>
    <message>
        <source>the glyph picture &quot;%1&quot; is missing or unreadable</source>
        <translation>l’image des caractères « %1 » manque ou est illisible</translation>
    </message>
    <message>
        <source>; try velmarctl preview --help</source>
        <translation> ; voir velmarctl preview --help</translation>
    </message>
    <message>
        <source>--printer takes the name of an installed printer</source>
        <translation>--printer prend le nom d’une imprimante installée</translation>
    </message>
    <message>
        <source>velmarctl print: %1 has no lines; nothing printed</source>
        <translation>velmarctl print: %1 n’a pas de lignes ; rien n’a été imprimé</translation>
    </message>
    <message>
        <source>velmarctl print: %1 printed on %2</source>
        <translation>velmarctl print: %1 imprimé sur %2</translation>
    </message>
    <message>
        <source>line</source>
        <translation>ligne</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>lignes</translation>
    </message>
    <message>
        <source>velmarctl %1: printed on %2</source>
        <translation>velmarctl %1: imprimé sur %2</translation>
    </message>
    <message>
        <source>takes no VALUE; did you mean preset?</source>
        <translation>ne prend pas de VALUE ; vouliez-vous dire preset ?</translation>
    </message>
    <message>
        <source>kind %1 has no block line; it must be 0 to 8</source>
        <translation>le type %1 n’a pas de ligne de bloc ; il doit être entre 0 et 8</translation>
    </message>
    <message>
        <source>give either --address N or --list</source>
        <translation>donnez soit --address N, soit --list</translation>
    </message>
    <message>
        <source>the network printer route</source>
        <translation>la voie par imprimante réseau</translation>
    </message>
    <message>
        <source>%1 address(es) over TCP</source>
        <translation>%1 adresse(s) par TCP</translation>
    </message>
    <message>
        <source>COM%1 (%2) at %3 baud</source>
        <translation>COM%1 (%2) à %3 bauds</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>--ip takes a dotted-decimal address and an optional port from 1 to 65535 (ADDRESS[:PORT]), not &quot;%1&quot;</source>
        <translation>--ip prend une adresse décimale pointée et un port facultatif de 1 à 65535 (ADDRESS[:PORT]), pas « %1 »</translation>
    </message>
    <message>
        <source>the route set is the network printer, whose printers are chosen as the frame is sent; name them with --printer</source>
        <translation>la voie réglée est l’imprimante réseau, dont les imprimantes sont choisies à l’envoi ; nommez-les avec --printer</translation>
    </message>
    <message>
        <source>velmarctl %1: sending %2 bytes to %3%4</source>
        <translation>velmarctl %1: envoi de %2 octets vers %3%4</translation>
    </message>
    <message>
        <source>, all at once</source>
        <translation>, toutes à la fois</translation>
    </message>
    <message>
        <source>velmarctl %1: IP #%2 - %3</source>
        <translation>velmarctl %1: IP n° %2 - %3</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 of %3 bytes sent</source>
        <translation>velmarctl %1: %2 octets envoyés sur %3</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 failed: %3</source>
        <translation>velmarctl %1: %2 a échoué : %3</translation>
    </message>
    <message>
        <source>velmarctl %1: this program does not print</source>
        <translation>velmarctl %1: ce programme n’imprime pas</translation>
    </message>
    <message>
        <source>the send failed: %1</source>
        <translation>l’envoi a échoué : %1</translation>
    </message>
    <message>
        <source>the send failed</source>
        <translation>l’envoi a échoué</translation>
    </message>
    <message>
        <source>the send failed: no reason given</source>
        <translation>l’envoi a échoué : aucune raison donnée</translation>
    </message>
    <message>
        <source>velmarctl %1: done</source>
        <translation>velmarctl %1: terminé</translation>
    </message>
    <message>
        <source>takes at most one date</source>
        <translation>prend au plus une date</translation>
    </message>
    <message>
        <source>takes a date as YYYY-MM-DD, not &quot;%1&quot;</source>
        <translation>prend une date sous la forme YYYY-MM-DD, pas « %1 »</translation>
    </message>
    <message>
        <source>--bridge takes a token from VELMAR_BRIDGE_TOKEN or --token-file</source>
        <translation>--bridge prend un jeton de VELMAR_BRIDGE_TOKEN ou de --token-file</translation>
    </message>
    <message>
        <source>cannot read the token file %1: %2</source>
        <translation>impossible de lire le fichier de jeton %1 : %2</translation>
    </message>
    <message>
        <source>--bridge takes an http:// or https:// URL, not &quot;%1&quot;</source>
        <translation>--bridge prend une URL http:// ou https://, pas « %1 »</translation>
    </message>
    <message>
        <source>the bridge at %1 did not answer: %2</source>
        <translation>la passerelle à %1 n’a pas répondu : %2</translation>
    </message>
    <message>
        <source>the bridge refused it (%1): %2</source>
        <translation>la passerelle l’a refusé (%1) : %2</translation>
    </message>
    <message>
        <source>velmarctl %1: job %2 stored by the bridge for %3 %4</source>
        <translation>velmarctl %1: travail %2 enregistré par la passerelle pour %3 %4</translation>
    </message>
    <message>
        <source>group</source>
        <translation>le groupe</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>le panneau</translation>
    </message>
    <message>
        <source>the bridge lost job %1 (%2)</source>
        <translation>la passerelle a perdu le travail %1 (%2)</translation>
    </message>
    <message>
        <source>velmarctl %1: job %2 %3</source>
        <translation>velmarctl %1: travail %2 %3</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 (%3) failed: %4</source>
        <translation>velmarctl %1: %2 (%3) a échoué : %4</translation>
    </message>
    <message>
        <source>--com, --ip, --printer and --bridge choose different routes; give one</source>
        <translation>--com, --ip, --printer et --bridge choisissent des voies différentes ; donnez-en une</translation>
    </message>
    <message>
        <source>%1 goes with --bridge</source>
        <translation>%1 va avec --bridge</translation>
    </message>
    <message>
        <source>--bridge takes either --sign NAME or --group NAME</source>
        <translation>--bridge prend soit --sign NAME, soit --group NAME</translation>
    </message>
    <message>
        <source>the bridge chooses its lines; --bridge takes no %1</source>
        <translation>la passerelle choisit ses lignes ; --bridge ne prend pas de %1</translation>
    </message>
    <message>
        <source>%1:%2:%3: %4; it cannot go to a sign</source>
        <translation>%1:%2:%3: %4 ; il ne peut pas être envoyé à un panneau</translation>
    </message>
    <message>
        <source>%1: no line of the message is left to send; nothing was done</source>
        <translation>%1 : il ne reste aucune ligne du message à envoyer ; rien n&apos;a été fait</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>pas de réponse en %1 s</translation>
    </message>
    <message>
        <source>%1 holds no PEM certificate to check the bridge&apos;s against</source>
        <translation>%1 ne contient aucun certificat PEM pour vérifier celui de la passerelle</translation>
    </message>
    <message>
        <source>the answer from %1 passed %2 bytes; that is not a bridge&apos;s answer</source>
        <translation>la réponse de %1 a dépassé %2 octets ; ce n’est pas une réponse de passerelle</translation>
    </message>
    <message>
        <source>the bridge at %1 speaks HTTPS on that port: give https://%2:%3</source>
        <translation>la passerelle à %1 parle HTTPS sur ce port : donnez https://%2:%3</translation>
    </message>
    <message>
        <source>the answer from %1 is not a bridge&apos;s (HTTP %2): %3</source>
        <translation>la réponse de %1 n’est pas celle d’une passerelle (HTTP %2) : %3</translation>
    </message>
    <message>
        <source>a newer message took its place before it was sent</source>
        <translation>un message plus récent a pris sa place avant qu’il soit envoyé</translation>
    </message>
    <message>
        <source>job %1 is still %2 after %3 s; the bridge keeps it (GET /api/v1/jobs/%1), or give --wait SECONDS</source>
        <translation>la tâche %1 est encore %2 après %3 s ; la passerelle la garde (GET /api/v1/jobs/%1), ou donnez --wait SECONDES</translation>
    </message>
    <message>
        <source>give --wait SECONDS or --no-wait, not both</source>
        <translation>donnez --wait SECONDES ou --no-wait, pas les deux</translation>
    </message>
</context>
</TS>
