<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BlockEditing</name>
    <message>
        <source>The |Time| field is not enabled and cannot be used.
To use |TIME|, tick &quot;Sign has Time&quot; in Options &gt; Environment.</source>
        <translation>Das Feld |Time| ist nicht aktiviert und kann nicht verwendet werden.
Um |TIME| zu verwenden, kreuzen Sie unter Optionen &gt; Umgebung „Anzeige hat Uhrzeit“ an.</translation>
    </message>
    <message>
        <source>The |Date| field is not enabled and cannot be used.
To use |DATE|, tick &quot;Sign Has Date&quot; in Options &gt; Environment.</source>
        <translation>Das Feld |Date| ist nicht aktiviert und kann nicht verwendet werden.
Um |DATE| zu verwenden, kreuzen Sie unter Optionen &gt; Umgebung „Anzeige hat Datum“ an.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the display %1 cannot be reached</source>
        <translation>die Anzeige %1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>there is no display to show the window on (DISPLAY is not set)</source>
        <translation>es gibt keine Anzeige für das Fenster (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>Start Velmar on the desktop, or on a virtual display with:
  xvfb-run -a velmar [FILE...]
</source>
        <translation>Starten Sie Velmar auf dem Desktop oder auf einer virtuellen Anzeige mit:
  xvfb-run -a velmar [DATEI...]
</translation>
    </message>
</context>
<context>
    <name>ConstantTimeSend</name>
    <message>
        <source>COM%1 did not take the frame within %2 ms</source>
        <translation>COM%1 hat den Rahmen nicht innerhalb von %2 ms übernommen</translation>
    </message>
    <message>
        <source>TimeSend failed</source>
        <translation>Zeitabgleich gescheitert</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Senden...</translation>
    </message>
    <message>
        <source>TimeSend is OFF</source>
        <translation>Zeitabgleich AUS</translation>
    </message>
    <message>
        <source>TimeSend is ON</source>
        <translation>Zeitabgleich EIN</translation>
    </message>
    <message>
        <source>%1 address(es) over TCP</source>
        <translation>%1 Adresse(n) über TCP</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>Anschluss %1</translation>
    </message>
    <message>
        <source>another transmission is under way</source>
        <translation>eine andere Übertragung läuft gerade</translation>
    </message>
    <message>
        <source>the send failed</source>
        <translation>das Senden ist gescheitert</translation>
    </message>
    <message>
        <source>COM%1</source>
        <translation>COM%1</translation>
    </message>
    <message>
        <source>port %1 is not one of the serial ports COM1 to COM8</source>
        <translation>Anschluss %1 ist keiner der seriellen Anschlüsse COM1 bis COM8</translation>
    </message>
    <message>
        <source>the baud rate setting %1 is not one of 0 to 6</source>
        <translation>die Baudraten-Einstellung %1 liegt nicht zwischen 0 und 6</translation>
    </message>
    <message>
        <source>cannot open COM%1 (%2): %3</source>
        <translation>COM%1 (%2) lässt sich nicht öffnen: %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) failed: %3</source>
        <translation>COM%1 (%2) ist gescheitert: %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no frame: %3</source>
        <translation>COM%1 (%2) hat keinen Rahmen übernommen: %3</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>DialogSeam</name>
    <message>
        <source>Confirm Save As</source>
        <translation>Speichern unter bestätigen</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.</source>
        <translation>%1
Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>%1
This file does not exist.
Create the file?</source>
        <translation>%1
Diese Datei existiert nicht.
Datei anlegen?</translation>
    </message>
</context>
<context>
    <name>DisplaySend</name>
    <message>
        <source>Error opening COM port. May be in use by another task.</source>
        <translation>Fehler beim Öffnen des COM-Anschlusses. Er wird vielleicht von einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source>The text holds a character that a display cannot be sent (a control character, or one outside Windows-1252).</source>
        <translation>Der Text enthält ein Zeichen, das an keine Anzeige gesendet werden kann (ein Steuerzeichen oder eines außerhalb von Windows-1252).</translation>
    </message>
</context>
<context>
    <name>HelpTopics</name>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Velmar</translation>
    </message>
    <message>
        <source>Startup Tip</source>
        <translation>Starthinweis</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Passwörter</translation>
    </message>
    <message>
        <source>Block Editor</source>
        <translation>Block-Editor</translation>
    </message>
    <message>
        <source>Printing a Message</source>
        <translation>Eine Nachricht drucken</translation>
    </message>
    <message>
        <source>Select Address and Message</source>
        <translation>Adresse und Nachricht wählen</translation>
    </message>
    <message>
        <source>When a send fails</source>
        <translation>Wenn das Senden scheitert</translation>
    </message>
    <message>
        <source>Preview Message</source>
        <translation>Nachrichtenvorschau</translation>
    </message>
    <message>
        <source>Set Time On Sign</source>
        <translation>Uhrzeit der Anzeige stellen</translation>
    </message>
    <message>
        <source>Set Date On Sign</source>
        <translation>Datum der Anzeige stellen</translation>
    </message>
    <message>
        <source>Select Sign &amp; Scroll Speed</source>
        <translation>Anzeige und Laufgeschwindigkeit wählen</translation>
    </message>
    <message>
        <source>Enter Sign Address &amp; Flash Rate</source>
        <translation>Anzeigenadresse und Blinkfrequenz eingeben</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Umgebung</translation>
    </message>
    <message>
        <source>Communications Setup</source>
        <translation>Kommunikation einrichten</translation>
    </message>
    <message>
        <source>Send Through Network Printer</source>
        <translation>Über Netzwerkdrucker senden</translation>
    </message>
    <message>
        <source>Batch Send Editor</source>
        <translation>Stapelversand-Editor</translation>
    </message>
    <message>
        <source>Sign Configuration</source>
        <translation>Anzeige konfigurieren</translation>
    </message>
    <message>
        <source>Sign Refresh Speed</source>
        <translation>Bildwiederholrate der Anzeige</translation>
    </message>
    <message>
        <source>Constant Time Send</source>
        <translation>Ständiger Zeitabgleich</translation>
    </message>
    <message>
        <source>Send A Static Message</source>
        <translation>Statische Nachricht senden</translation>
    </message>
    <message>
        <source>Send A Numeric Message</source>
        <translation>Numerische Nachricht senden</translation>
    </message>
    <message>
        <source>Programmable Rate Counter</source>
        <translation>Programmierbarer Ratenzähler</translation>
    </message>
    <message>
        <source>Scheduling Messages</source>
        <translation>Nachrichten zeitlich planen</translation>
    </message>
    <message>
        <source>Terminal Assist and the terminal window</source>
        <translation>Terminal-Assistent und Terminalfenster</translation>
    </message>
</context>
<context>
    <name>OptionWalker</name>
    <message>
        <source>unknown option %1 (a FILE or text that begins with &quot;-&quot; goes after --)</source>
        <translation>unbekannte Option %1 (ein FILE oder ein Text, der mit „-“ beginnt, gehört hinter --)</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>%1 needs a value (%1 %2)</source>
        <translation>%1 braucht einen Wert (%1 %2)</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 nimmt eine ganze Zahl von %2 bis %3, nicht „%4“</translation>
    </message>
</context>
<context>
    <name>ParallelTransmission</name>
    <message>
        <source>The IP address list is empty: nothing was sent.</source>
        <translation>Die IP-Adressliste ist leer: Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>not sent: %1</source>
        <translation>nicht gesendet: %1</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>nicht gesendet</translation>
    </message>
    <message>
        <source>%1 addresses at once need about %2 open files, but this process may open only %3 (its hard limit); raise it (ulimit -Hn) or send to fewer addresses at once</source>
        <translation>%1 Adressen gleichzeitig brauchen etwa %2 offene Dateien, dieser Prozess darf aber nur %3 öffnen (seine harte Grenze); erhöhen Sie sie (ulimit -Hn) oder senden Sie an weniger Adressen gleichzeitig</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>The printer &quot;%1&quot; is not installed.</source>
        <translation>Der Drucker „%1“ ist nicht installiert.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not accepting jobs%2.</source>
        <translation>Der Drucker „%1“ nimmt keine Aufträge an%2.</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Es ist kein Drucker installiert.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not start the job &quot;%2&quot;.</source>
        <translation>Der Drucker „%1“ konnte den Auftrag „%2“ nicht beginnen.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not begin page %2 of &quot;%3&quot;.</source>
        <translation>Der Drucker „%1“ konnte Seite %2 von „%3“ nicht beginnen.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the job &quot;%2&quot;.</source>
        <translation>Der Drucker „%1“ hat den Auftrag „%2“ nicht angenommen.</translation>
    </message>
    <message numerus="yes">
        <source>Pages %1 to %2 were chosen, but &quot;%3&quot; has %n page(s).</source>
        <translation>
            <numerusform>Die Seiten %1 bis %2 wurden gewählt, aber „%3“ hat %n Seite.</numerusform>
            <numerusform>Die Seiten %1 bis %2 wurden gewählt, aber „%3“ hat %n Seiten.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
</context>
<context>
    <name>SerialPortOpener</name>
    <message>
        <source>%1 is in use by process %2</source>
        <translation>%1 wird von Prozess %2 benutzt</translation>
    </message>
    <message>
        <source>%1 is locked by another program</source>
        <translation>%1 ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>%1 holds the port</source>
        <translation>%1 belegt den Anschluss</translation>
    </message>
    <message>
        <source>the far end has vanished (input/output error)</source>
        <translation>die Gegenstelle ist verschwunden (Ein-/Ausgabefehler)</translation>
    </message>
</context>
<context>
    <name>SignCommand</name>
    <message>
        <source>Error using COM Port. May be in use by another task.</source>
        <translation>Fehler beim Benutzen des COM-Anschlusses. Er wird vielleicht von einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source>Error opening COM Port. May be in use by another task.</source>
        <translation>Fehler beim Öffnen des COM-Anschlusses. Er wird vielleicht von einem anderen Programm benutzt.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über Velmar</translation>
    </message>
    <message>
        <source>Velmar for Windows</source>
        <translation>Velmar für Windows</translation>
    </message>
    <message>
        <source>Version 3.00, Ethernet Capable</source>
        <translation>Version 3.00, Ethernet-fähig</translation>
    </message>
    <message>
        <source>Made by the Velmar developers for the operators of message signs.</source>
        <translation>Von den Velmar-Entwicklern für die Bediener von Nachrichtenanzeigen.</translation>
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
        <translation>Anzeigenadresse eingeben:</translation>
    </message>
    <message>
        <source>(0 = All)</source>
        <translation>(0 = alle)</translation>
    </message>
</context>
<context>
    <name>TBlockDialog</name>
    <message>
        <source>The sign holds what it shows for these seconds; the text is not used.</source>
        <translation>Das Schild hält seine Anzeige so viele Sekunden; der Text wird nicht verwendet.</translation>
    </message>
    <message>
        <source>The text is a remark kept in the message file; the sign never receives it.</source>
        <translation>Der Text ist eine Bemerkung in der Nachrichtendatei; das Schild erhält ihn nie.</translation>
    </message>
    <message>
        <source>Block Changes</source>
        <translation>Blockänderungen</translation>
    </message>
    <message>
        <source>Type of Block:</source>
        <translation>Art des Blocks:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Breit</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Blinkend</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Freeze After Displaying</source>
        <translation>Nach Anzeige anhalten</translation>
    </message>
    <message>
        <source>Pause For:</source>
        <translation>Pause für:</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Count: %1</source>
        <translation>Anzahl: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Laufschrift</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Springen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Wipe</source>
        <translation>Wischen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>To Insert time, date or temperature into the text, type |TIME|, |DATE|, |TEMPF|, or |TEMPC| for Time, Date, Temp in F, and Temp in C respectively. Please note that not all signs support time and/or temperature.</source>
        <translation>Um Uhrzeit, Datum oder Temperatur in den Text einzufügen, geben Sie |TIME|, |DATE|, |TEMPF| oder |TEMPC| für Uhrzeit, Datum, Temperatur in °F und Temperatur in °C ein. Bitte beachten Sie, dass nicht alle Anzeigen Uhrzeit und/oder Temperatur unterstützen.</translation>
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
        <translation>Bildwiederholrate der Anzeige ändern...</translation>
    </message>
    <message>
        <source>NOTE: This is only supported on certain types of signs.</source>
        <translation>HINWEIS: Dies wird nur von bestimmten Anzeigetypen unterstützt.</translation>
    </message>
    <message>
        <source>Enter the row refresh rate in microseconds. Each row&apos;s on time is a multiple of this rate and can vary with the scroll speed. The lowest value is 250 and may cause the sign to scroll VERY slowly. The highest value is 5000. High values cause flickering.</source>
        <translation>Geben Sie die Zeilen-Wiederholrate in Mikrosekunden ein. Die Leuchtdauer jeder Zeile ist ein Vielfaches dieses Werts und kann sich mit der Laufgeschwindigkeit ändern. Der kleinste Wert ist 250 und kann die Laufschrift SEHR langsam machen. Der größte Wert ist 5000. Hohe Werte verursachen Flimmern.</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Refresh:</source>
        <translation>Wiederholrate:</translation>
    </message>
    <message>
        <source>The standard value is 500.</source>
        <translation>Der Standardwert ist 500.</translation>
    </message>
</context>
<context>
    <name>TComDlg</name>
    <message>
        <source>The message is printed on the network printers chosen when it is sent.</source>
        <translation>Die Nachricht wird auf den Netzwerkdruckern gedruckt, die beim Senden gewählt werden.</translation>
    </message>
    <message>
        <source>Communications Setup</source>
        <translation>Kommunikation einrichten</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>COM-Anschluss</translation>
    </message>
    <message>
        <source>Network Printer</source>
        <translation>Netzwerkdrucker</translation>
    </message>
    <message>
        <source>IP: (Use List Below)</source>
        <translation>IP: (Liste unten verwenden)</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>IP Address List To Send To:</source>
        <translation>IP-Adressliste für den Versand:</translation>
    </message>
    <message>
        <source>Add:</source>
        <translation>Hinzufügen:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>COM%1:</source>
        <translation>COM%1:</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
</context>
<context>
    <name>TCommStat1</name>
    <message>
        <source>Sending/Activating Message...</source>
        <translation>Nachricht wird gesendet/aktiviert...</translation>
    </message>
    <message>
        <source>ZARN is now sending out data to the signs...</source>
        <translation>ZARN sendet gerade Daten an die Anzeigen...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 of %2 bytes sent</source>
        <translation>%1 von %2 Bytes gesendet</translation>
    </message>
    <message>
        <source>The transmission window was closed before the end.</source>
        <translation>Das Übertragungsfenster wurde vor dem Ende geschlossen.</translation>
    </message>
    <message>
        <source>Sending failed at these addresses:
%1</source>
        <translation>Das Senden ist an diesen Adressen gescheitert:
%1</translation>
    </message>
</context>
<context>
    <name>TCommandModel</name>
    <message>
        <source>one value</source>
        <translation>einen Wert</translation>
    </message>
    <message>
        <source>a numeric display takes 0 to %1</source>
        <translation>eine numerische Anzeige nimmt 0 bis %1</translation>
    </message>
    <message>
        <source>a preset takes 0 to %1 without its surrounding blanks</source>
        <translation>eine Voreinstellung nimmt 0 bis %1 ohne die umgebenden Leerzeichen</translation>
    </message>
    <message>
        <source>no command is called &quot;%1&quot;</source>
        <translation>kein Befehl heißt „%1“</translation>
    </message>
    <message>
        <source>unknown %1</source>
        <translation>unbekannt: %1</translation>
    </message>
    <message>
        <source>%1 takes %2</source>
        <translation>%1 nimmt %2</translation>
    </message>
    <message>
        <source>%1 takes %2, not &quot;%3&quot;</source>
        <translation>%1 nimmt %2, nicht „%3“</translation>
    </message>
    <message>
        <source>%1 is needed</source>
        <translation>%1 ist nötig</translation>
    </message>
    <message>
        <source>%1 or %2 is needed</source>
        <translation>%1 oder %2 ist nötig</translation>
    </message>
    <message>
        <source>%1 and %2 go together</source>
        <translation>%1 und %2 gehören zusammen</translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <translation>%1 gehört zu %2</translation>
    </message>
    <message>
        <source>give either %1 or %2, not both</source>
        <translation>geben Sie entweder %1 oder %2 an, nicht beide</translation>
    </message>
    <message>
        <source>%1 has %2 characters; the display takes %3 (%4, %5 to %6)</source>
        <translation>%1 hat %2 Zeichen; die Anzeige nimmt %3 (%4, %5 bis %6)</translation>
    </message>
    <message>
        <source>%1 has %2 characters; %3</source>
        <translation>%1 hat %2 Zeichen; %3</translation>
    </message>
    <message>
        <source>%1 holds a line break; give each line as a text of its own</source>
        <translation>%1 enthält einen Zeilenumbruch; geben Sie jede Zeile als eigenen Text an</translation>
    </message>
    <message>
        <source>%1, line %2, column %3: %4; it cannot go to a sign</source>
        <translation>%1, Zeile %2, Spalte %3: %4; es kann nicht an ein Schild gehen</translation>
    </message>
    <message>
        <source>%1, character %2: %3; a display cannot be sent it</source>
        <translation>%1, Zeichen %2: %3; es kann an keine Anzeige gesendet werden</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, Zeile %2</translation>
    </message>
    <message>
        <source>%1, block %2</source>
        <translation>%1, Block %2</translation>
    </message>
    <message>
        <source>%1 does not parse as a block</source>
        <translation>%1 lässt sich nicht als Block lesen</translation>
    </message>
    <message>
        <source>%1 does not parse as a block (%2)</source>
        <translation>%1 lässt sich nicht als Block lesen (%2)</translation>
    </message>
    <message>
        <source>%1: no line of the message is left to send; nothing was done</source>
        <translation>%1: von der Nachricht bleibt keine Zeile zum Senden; nichts wurde getan</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true oder false</translation>
    </message>
    <message>
        <source>%1 to %2 texts</source>
        <translation>%1 bis %2 Texte</translation>
    </message>
    <message>
        <source>an array of texts</source>
        <translation>eine Liste von Texten</translation>
    </message>
    <message>
        <source>an array of objects</source>
        <translation>eine Liste von Objekten</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>einen Text</translation>
    </message>
    <message>
        <source> takes &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> nimmt „%1“, nicht „%2“</translation>
    </message>
    <message>
        <source> takes a year from 1 to 9999, not &quot;%1&quot;</source>
        <translation> nimmt ein Jahr von 1 bis 9999, nicht „%1“</translation>
    </message>
    <message>
        <source> takes a day of the calendar as &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> nimmt einen Kalendertag als „%1“, nicht „%2“</translation>
    </message>
    <message>
        <source> takes a time of day as &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> nimmt eine Uhrzeit als „%1“, nicht „%2“</translation>
    </message>
    <message>
        <source>: %1 does not exist on the local clock; the clocks skip it on that day (daylight saving time)</source>
        <translation>: %1 gibt es auf der Ortszeit nicht; die Uhren überspringen es an diesem Tag (Sommerzeit)</translation>
    </message>
    <message>
        <source>it has %1 characters; a block line is read up to %2</source>
        <translation>sie hat %1 Zeichen; eine Blockzeile wird bis %2 gelesen</translation>
    </message>
    <message>
        <source>it is marked ERROR</source>
        <translation>sie ist mit ERROR markiert</translation>
    </message>
    <message>
        <source>kind %1 has no block line; it must be 0 to 8</source>
        <translation>Art %1 hat keine Blockzeile; sie muss 0 bis 8 sein</translation>
    </message>
</context>
<context>
    <name>TConfigDialog</name>
    <message>
        <source>Sign Configuration...</source>
        <translation>Anzeige konfigurieren...</translation>
    </message>
    <message>
        <source>Use 2 Digit</source>
        <translation>2-stellig</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>Baud:</translation>
    </message>
    <message>
        <source>Current Sign Address (0 for any attached signs):</source>
        <translation>Aktuelle Anzeigenadresse (0 für alle angeschlossenen Anzeigen):</translation>
    </message>
    <message>
        <source>New Sign Address:</source>
        <translation>Neue Anzeigenadresse:</translation>
    </message>
    <message>
        <source>New Sign Width (in characters, 16, 20, 24 std):</source>
        <translation>Neue Anzeigenbreite (in Zeichen, Standard 16, 20, 24):</translation>
    </message>
    <message>
        <source>New Sign Baud Rate:</source>
        <translation>Neue Baudrate der Anzeige:</translation>
    </message>
    <message>
        <source>NOTE: This changes the actual sign configuration.</source>
        <translation>HINWEIS: Dies ändert die Konfiguration der Anzeige selbst.</translation>
    </message>
    <message>
        <source>NOTE: If you change baud rates, do not forget</source>
        <translation>HINWEIS: Wenn Sie die Baudrate ändern, vergessen Sie nicht,</translation>
    </message>
    <message>
        <source>to change the communication setup as well.</source>
        <translation>auch die Kommunikationseinstellungen anzupassen.</translation>
    </message>
</context>
<context>
    <name>TDateDlg1</name>
    <message>
        <source>Set Date On Sign</source>
        <translation>Datum der Anzeige stellen</translation>
    </message>
    <message>
        <source>Enter Date:</source>
        <translation>Datum eingeben:</translation>
    </message>
    <message>
        <source>Date is invalid. Please re-edit.</source>
        <translation>Das Datum ist ungültig. Bitte korrigieren.</translation>
    </message>
</context>
<context>
    <name>TEnvDlg</name>
    <message>
        <source>Environment</source>
        <translation>Umgebung</translation>
    </message>
    <message>
        <source>Sign Width</source>
        <translation>Anzeigenbreite</translation>
    </message>
    <message>
        <source>%1 Character</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>Sign has Time</source>
        <translation>Anzeige hat Uhrzeit</translation>
    </message>
    <message>
        <source>Sign Has Date</source>
        <translation>Anzeige hat Datum</translation>
    </message>
    <message>
        <source>Constant Time Send is For Scrolling Signs</source>
        <translation>Ständiger Zeitabgleich ist für Laufschriftanzeigen</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
</context>
<context>
    <name>TFshdlg</name>
    <message>
        <source>Enter Sign Address &amp; Flash Rate</source>
        <translation>Anzeigenadresse und Blinkfrequenz eingeben</translation>
    </message>
    <message>
        <source>Enter Flash Rate:</source>
        <translation>Blinkfrequenz eingeben:</translation>
    </message>
    <message>
        <source>(0=Slowest, 2=Fastest)</source>
        <translation>(0=am langsamsten, 2=am schnellsten)</translation>
    </message>
    <message>
        <source>(0 is standard)</source>
        <translation>(0 ist Standard)</translation>
    </message>
</context>
<context>
    <name>TGetPassDlg</name>
    <message>
        <source>Enter Support Password</source>
        <translation>Support-Passwort eingeben</translation>
    </message>
    <message>
        <source>To prevent accidental changes to the sign, this command requires a password in order to use it. Please call technical support for help in setting the configuration and getting the password.</source>
        <translation>Um versehentliche Änderungen an der Anzeige zu verhindern, verlangt dieser Befehl ein Passwort. Bitte rufen Sie den technischen Support an, um Hilfe bei der Konfiguration und das Passwort zu erhalten.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Password is incorrect!</source>
        <translation>Das Passwort ist falsch!</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>Velmar Help</source>
        <translation>Velmar-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Gesuchte Wörter</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Find topics with the words:</source>
        <translation>Themen mit diesen Wörtern finden:</translation>
    </message>
    <message>
        <source>Type words above and press Enter: the topics that hold all of them are listed here.</source>
        <translation>Geben Sie oben Wörter ein und drücken Sie die Eingabetaste: Die Themen, die alle enthalten, werden hier aufgelistet.</translation>
    </message>
    <message>
        <source>Type the words to find in the box above.</source>
        <translation>Geben Sie die gesuchten Wörter oben in das Feld ein.</translation>
    </message>
    <message>
        <source>No topic holds all of these words.</source>
        <translation>Kein Thema enthält alle diese Wörter.</translation>
    </message>
    <message>
        <source>%1 - Velmar Help</source>
        <translation>%1 – Velmar-Hilfe</translation>
    </message>
</context>
<context>
    <name>TMDIChild</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>This Block has an error in it. Please delete and insert a new block.</source>
        <translation>Dieser Block enthält einen Fehler. Bitte löschen Sie ihn und fügen Sie einen neuen Block ein.</translation>
    </message>
    <message>
        <source>This Block previously had an error in it. Please delete and add a new one.</source>
        <translation>Dieser Block enthielt früher einen Fehler. Bitte löschen Sie ihn und fügen Sie einen neuen hinzu.</translation>
    </message>
    <message>
        <source>Edit Block</source>
        <translation>Block bearbeiten</translation>
    </message>
    <message>
        <source>Add New Block(s)</source>
        <translation>Neue(n) Block/Blöcke hinzufügen</translation>
    </message>
    <message>
        <source>Insert New Block</source>
        <translation>Neuen Block einfügen</translation>
    </message>
    <message>
        <source>Edit requires only 1 Selection.</source>
        <translation>Zum Bearbeiten darf nur 1 Zeile ausgewählt sein.</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete selected block(s)?</source>
        <translation>Möchten Sie die ausgewählten Blöcke wirklich löschen?</translation>
    </message>
    <message>
        <source>There is no text on the Clipboard</source>
        <translation>In der Zwischenablage ist kein Text</translation>
    </message>
    <message>
        <source>Message has errors in it.</source>
        <translation>Die Nachricht enthält Fehler.</translation>
    </message>
    <message>
        <source>Message is free of errors.</source>
        <translation>Die Nachricht ist fehlerfrei.</translation>
    </message>
    <message>
        <source>This message will take %1 characters of storage in the sign.</source>
        <translation>Diese Nachricht belegt %1 Zeichen Speicher in der Anzeige.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened (a zero character in line %2).

Write the message as it stands over it, losing what followed?</source>
        <translation>%1 wurde beim Öffnen nicht vollständig gelesen (ein Nullzeichen in Zeile %2).

Die Nachricht, wie sie jetzt ist, darüber schreiben und den Rest verlieren?</translation>
    </message>
    <message>
        <source>Velmar ended without closing last time and kept the unsaved changes of:

%1

Restore them? Discard lets them go.</source>
        <translation>Velmar wurde beim letzten Mal nicht ordnungsgemäß beendet und hat die ungespeicherten Änderungen an folgenden Dateien aufbewahrt:

%1

Sollen sie wiederhergestellt werden? „Verwerfen“ gibt sie auf.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Where a send goes: Options &gt; Communications Setup</source>
        <translation>Wohin gesendet wird: Optionen &gt; Kommunikation einrichten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>File related commands</source>
        <translation>Befehle für Dateien</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Eine neue Datei anlegen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Eine vorhandene Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close current file</source>
        <translation>Die aktuelle Datei schließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Die aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save current file as...</source>
        <translation>Die aktuelle Datei unter neuem Namen speichern...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print the Current Message</source>
        <translation>Die aktuelle Nachricht drucken</translation>
    </message>
    <message>
        <source>P&amp;rinter Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Set up the Printer</source>
        <translation>Den Drucker einrichten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Das Programm beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut to clipboard</source>
        <translation>In die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Paste &amp;Add</source>
        <translation>Am Ende ein&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>B&amp;lock</translation>
    </message>
    <message>
        <source>&amp;Add Block...</source>
        <translation>Block &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Add a block</source>
        <translation>Einen Block hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Insert Block...</source>
        <translation>Block &amp;einfügen...</translation>
    </message>
    <message>
        <source>Insert a Block</source>
        <translation>Einen Block einfügen</translation>
    </message>
    <message>
        <source>&amp;Edit Block...</source>
        <translation>Block &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>Edit a Block</source>
        <translation>Einen Block bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete Block(s)</source>
        <translation>Block/Blöcke &amp;löschen</translation>
    </message>
    <message>
        <source>Delete Selected Block(s)</source>
        <translation>Ausgewählte Blöcke löschen</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Nachricht</translation>
    </message>
    <message>
        <source>Message Menu</source>
        <translation>Nachrichtenmenü</translation>
    </message>
    <message>
        <source>&amp;Send Message</source>
        <translation>Nachricht &amp;senden</translation>
    </message>
    <message>
        <source>Sends message to sign</source>
        <translation>Sendet die Nachricht an die Anzeige</translation>
    </message>
    <message>
        <source>&amp;Activate Message</source>
        <translation>Nachricht &amp;aktivieren</translation>
    </message>
    <message>
        <source>Activates a message stored in the sign</source>
        <translation>Aktiviert eine in der Anzeige gespeicherte Nachricht</translation>
    </message>
    <message>
        <source>Pre&amp;view Message</source>
        <translation>&amp;Vorschau der Nachricht</translation>
    </message>
    <message>
        <source>&amp;Pre-Check Message</source>
        <translation>Nachricht &amp;prüfen</translation>
    </message>
    <message>
        <source>Pre-checks the Message for Errors</source>
        <translation>Prüft die Nachricht auf Fehler</translation>
    </message>
    <message>
        <source>&amp;Character Count</source>
        <translation>&amp;Zeichen zählen</translation>
    </message>
    <message>
        <source>Counts the number of characters required for the sign</source>
        <translation>Zählt die Zeichen, die die Nachricht in der Anzeige braucht</translation>
    </message>
    <message>
        <source>Set &amp;Time on Sign</source>
        <translation>&amp;Uhrzeit der Anzeige stellen</translation>
    </message>
    <message>
        <source>Sets the time on the sign</source>
        <translation>Stellt die Uhrzeit der Anzeige</translation>
    </message>
    <message>
        <source>Set &amp;Date on Sign</source>
        <translation>&amp;Datum der Anzeige stellen</translation>
    </message>
    <message>
        <source>Sets the date on sign</source>
        <translation>Stellt das Datum der Anzeige</translation>
    </message>
    <message>
        <source>Set Scro&amp;ll Speed on Sign</source>
        <translation>&amp;Laufgeschwindigkeit der Anzeige einstellen</translation>
    </message>
    <message>
        <source>Sets the scroll speed on the sign</source>
        <translation>Stellt die Laufgeschwindigkeit der Anzeige ein</translation>
    </message>
    <message>
        <source>Set &amp;Flash Rate on Sign</source>
        <translation>&amp;Blinkfrequenz der Anzeige einstellen</translation>
    </message>
    <message>
        <source>Sets the flashing rate on the sign</source>
        <translation>Stellt die Blinkfrequenz der Anzeige ein</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Optionenmenü</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>Changes the Font for displaying message</source>
        <translation>Ändert die Schriftart, in der Nachrichten angezeigt werden</translation>
    </message>
    <message>
        <source>&amp;Environment...</source>
        <translation>&amp;Umgebung...</translation>
    </message>
    <message>
        <source>Changes some of the environment options</source>
        <translation>Ändert einige Umgebungseinstellungen</translation>
    </message>
    <message>
        <source>&amp;Communications Setup...</source>
        <translation>&amp;Kommunikation einrichten...</translation>
    </message>
    <message>
        <source>Sets up communications for transmit</source>
        <translation>Richtet die Kommunikation für das Senden ein</translation>
    </message>
    <message>
        <source>&amp;Sign Configuration...</source>
        <translation>&amp;Anzeige konfigurieren...</translation>
    </message>
    <message>
        <source>Change &amp;Password...</source>
        <translation>&amp;Passwort ändern...</translation>
    </message>
    <message>
        <source>Constant Time Send</source>
        <translation>Ständiger Zeitabgleich</translation>
    </message>
    <message>
        <source>Sign &amp;Refresh Speed...</source>
        <translation>&amp;Bildwiederholrate der Anzeige...</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Tools Menu</source>
        <translation>Extras-Menü</translation>
    </message>
    <message>
        <source>&amp;Scheduler</source>
        <translation>&amp;Zeitplaner</translation>
    </message>
    <message>
        <source>Runs the scheduler program</source>
        <translation>Startet den Zeitplaner</translation>
    </message>
    <message>
        <source>&amp;Terminal Assist</source>
        <translation>&amp;Terminal-Assistent</translation>
    </message>
    <message>
        <source>Runs the terminal debug program</source>
        <translation>Startet das Terminal-Prüfprogramm</translation>
    </message>
    <message>
        <source>&amp;Batch Send Editor...</source>
        <translation>&amp;Stapelversand-Editor...</translation>
    </message>
    <message>
        <source>Opens the Batch Send Editor</source>
        <translation>Öffnet den Stapelversand-Editor</translation>
    </message>
    <message>
        <source>Terminal &amp;Window</source>
        <translation>Terminal&amp;fenster</translation>
    </message>
    <message>
        <source>&amp;Static</source>
        <translation>&amp;Statisch</translation>
    </message>
    <message>
        <source>Static Menu</source>
        <translation>Menü für statische Nachrichten</translation>
    </message>
    <message>
        <source>&amp;Numeric</source>
        <translation>Nu&amp;merisch</translation>
    </message>
    <message>
        <source>Numeric Menu</source>
        <translation>Menü für numerische Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Serial Only...</source>
        <translation>Nur &amp;seriell...</translation>
    </message>
    <message>
        <source>Send Numbers to a simple display.</source>
        <translation>Zahlen an eine einfache Anzeige senden.</translation>
    </message>
    <message>
        <source>&amp;Programmable Rate...</source>
        <translation>&amp;Programmierbare Rate...</translation>
    </message>
    <message>
        <source>Setup Rate over time counters.</source>
        <translation>Zähler für Raten über die Zeit einrichten.</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Window related commands such as Tile and Cascade</source>
        <translation>Befehle für Fenster wie Nebeneinander und Überlappend</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Arrange windows to overlap</source>
        <translation>Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Arrange windows without overlap</source>
        <translation>Fenster ohne Überlappung anordnen</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>Arrange window icons at bottom of main window</source>
        <translation>Fenstersymbole unten im Hauptfenster anordnen</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>Minimize all windows</source>
        <translation>Alle Fenster minimieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Inhalt...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Startup Tip...</source>
        <translation>Starthinweis...</translation>
    </message>
    <message>
        <source>Velmar Version 3.00</source>
        <translation>Velmar Version 3.00</translation>
    </message>
    <message>
        <source>Open|</source>
        <translation>Öffnen|</translation>
    </message>
    <message>
        <source>Save|</source>
        <translation>Speichern|</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Cut|</source>
        <translation>Ausschneiden|</translation>
    </message>
    <message>
        <source>Copy|</source>
        <translation>Kopieren|</translation>
    </message>
    <message>
        <source>Paste|</source>
        <translation>Einfügen|</translation>
    </message>
    <message>
        <source>Paste Add</source>
        <translation>Am Ende einfügen</translation>
    </message>
    <message>
        <source>Exit|</source>
        <translation>Beenden|</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Nachricht senden</translation>
    </message>
    <message>
        <source>Activate Message</source>
        <translation>Nachricht aktivieren</translation>
    </message>
    <message>
        <source>Add Block(s)</source>
        <translation>Block/Blöcke hinzufügen</translation>
    </message>
    <message>
        <source>Insert Block</source>
        <translation>Block einfügen</translation>
    </message>
    <message>
        <source>Edit Block</source>
        <translation>Block bearbeiten</translation>
    </message>
    <message>
        <source>Delete Block(s)</source>
        <translation>Block/Blöcke löschen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>TimeSend is OFF</source>
        <translation>Zeitabgleich AUS</translation>
    </message>
    <message>
        <source>TimeSend is ON</source>
        <translation>Zeitabgleich EIN</translation>
    </message>
    <message>
        <source>TCP to 255.255.255.255</source>
        <translation>TCP an 255.255.255.255</translation>
    </message>
</context>
<context>
    <name>TNumericDlg</name>
    <message>
        <source>Send A Numeric Message</source>
        <translation>Numerische Nachricht senden</translation>
    </message>
    <message>
        <source>Address of Numeric Display:</source>
        <translation>Adresse der numerischen Anzeige:</translation>
    </message>
    <message>
        <source>Use 3 Digit Addressing</source>
        <translation>3-stellige Adressen</translation>
    </message>
    <message>
        <source>Send Address</source>
        <translation>Adresse senden</translation>
    </message>
    <message>
        <source>Value to Send:</source>
        <translation>Zu sendender Wert:</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
</context>
<context>
    <name>TOpenDialog</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Message Files (*.msg)</source>
        <translation>Nachrichtendateien (*.msg)</translation>
    </message>
</context>
<context>
    <name>TPServDlg</name>
    <message>
        <source>Send Through Network Printer...</source>
        <translation>Über Netzwerkdrucker senden...</translation>
    </message>
    <message>
        <source>Select Printer or Printers with SHIFT or CTRL - CLICK:</source>
        <translation>Drucker mit UMSCHALT- oder STRG-Klick auswählen:</translation>
    </message>
    <message>
        <source>Print to Selected Printers</source>
        <translation>Auf den gewählten Druckern drucken</translation>
    </message>
</context>
<context>
    <name>TPassChgDlg</name>
    <message>
        <source>Change Password Dialog</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Enter new password:</source>
        <translation>Neues Passwort eingeben:</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>Neues Passwort bestätigen:</translation>
    </message>
    <message>
        <source>NOTE: Password is case-sensitive.</source>
        <translation>HINWEIS: Groß- und Kleinschreibung wird unterschieden.</translation>
    </message>
    <message>
        <source>Password NOT confirmed. Password will NOT be changed.</source>
        <translation>Passwort NICHT bestätigt. Das Passwort wird NICHT geändert.</translation>
    </message>
    <message>
        <source>Password has been changed.</source>
        <translation>Das Passwort wurde geändert.</translation>
    </message>
</context>
<context>
    <name>TPasswordDlg</name>
    <message>
        <source>Password is incorrect!</source>
        <translation>Das Passwort ist falsch!</translation>
    </message>
    <message>
        <source>Velmar</source>
        <translation>Velmar</translation>
    </message>
    <message>
        <source>Checking the password...</source>
        <translation>Das Passwort wird geprüft...</translation>
    </message>
    <message>
        <source>Enter password:</source>
        <translation>Passwort eingeben:</translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source>Printing...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>ZARN is Printing</source>
        <translation>ZARN druckt</translation>
    </message>
</context>
<context>
    <name>TPrinterSetupDialog</name>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Drucker:</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Seite:</translation>
    </message>
    <message>
        <source>Pa&amp;ge Setup...</source>
        <translation>Seite ein&amp;richten...</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Es ist kein Drucker installiert.</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>portrait</source>
        <translation>Hochformat</translation>
    </message>
</context>
<context>
    <name>TProgRateDialog</name>
    <message>
        <source>Programmable Rate Counter...</source>
        <translation>Programmierbarer Ratenzähler...</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Increment Time:</source>
        <translation>Zählschritt:</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Increment Counter by:</source>
        <translation>Zähler erhöhen alle:</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Mins</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Secs</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Tenths</source>
        <translation>Zehntel</translation>
    </message>
    <message>
        <source>Hdths</source>
        <translation>Hundertstel</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Voreinstellung:</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Voreinstellen</translation>
    </message>
    <message>
        <source>Preset Value:</source>
        <translation>Startwert:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TRecentFilesMenu</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 ist nicht mehr vorhanden.</translation>
    </message>
</context>
<context>
    <name>TRunf</name>
    <message>
        <source>Preview Message</source>
        <translation>Nachrichtenvorschau</translation>
    </message>
    <message>
        <source>Stopped...</source>
        <translation>Angehalten...</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 Character Display:</source>
        <translation>Anzeige mit %1 Zeichen:</translation>
    </message>
    <message>
        <source>Frozen...</source>
        <translation>Eingefroren...</translation>
    </message>
    <message>
        <source>Scroll Block</source>
        <translation>Block Laufschrift</translation>
    </message>
    <message>
        <source>Jump Block</source>
        <translation>Block Springen</translation>
    </message>
    <message>
        <source>Up Block</source>
        <translation>Block Nach oben</translation>
    </message>
    <message>
        <source>Down Block</source>
        <translation>Block Nach unten</translation>
    </message>
    <message>
        <source>Blink Block</source>
        <translation>Block Blinken</translation>
    </message>
    <message>
        <source>Open Block</source>
        <translation>Block Öffnen</translation>
    </message>
    <message>
        <source>Wipe Block</source>
        <translation>Block Wischen</translation>
    </message>
    <message>
        <source>Pause Block</source>
        <translation>Block Pause</translation>
    </message>
    <message>
        <source>De&amp;lay:</source>
        <translation>&amp;Verzögerung:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>E&amp;xport GIF...</source>
        <translation>GIF e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Export Animated GIF</source>
        <translation>Animiertes GIF exportieren</translation>
    </message>
    <message>
        <source>Animated GIF (*.gif)</source>
        <translation>Animiertes GIF (*.gif)</translation>
    </message>
</context>
<context>
    <name>TSchedulerDlg</name>
    <message>
        <source>Scheduling Messages</source>
        <translation>Nachrichten zeitlich planen</translation>
    </message>
    <message>
        <source>Select a Slot above, enter data below and click Change or Delete</source>
        <translation>Wählen Sie oben einen Platz, geben Sie unten die Daten ein und klicken Sie auf Ändern oder Löschen</translation>
    </message>
    <message>
        <source>Then enter sign address when finished and click Send All Now.</source>
        <translation>Geben Sie dann die Anzeigenadresse ein und klicken Sie auf Jetzt alle senden.</translation>
    </message>
    <message>
        <source>Send All Now!</source>
        <translation>Jetzt alle senden!</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Month: (99 for Everyday):</source>
        <translation>Monat: (99 für täglich):</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Tag:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>Hour:</source>
        <translation>Stunde:</translation>
    </message>
    <message>
        <source>Minute:</source>
        <translation>Minute:</translation>
    </message>
    <message>
        <source>Message Number to Activate:</source>
        <translation>Zu aktivierende Nachrichtennummer:</translation>
    </message>
    <message>
        <source>Sign Address to Send To:</source>
        <translation>Anzeigenadresse für den Versand:</translation>
    </message>
    <message>
        <source>Open/Create Scheduling File</source>
        <translation>Zeitplandatei öffnen/anlegen</translation>
    </message>
    <message>
        <source>Scheduling Messages (*.sct)</source>
        <translation>Zeitpläne (*.sct)</translation>
    </message>
    <message>
        <source>%1

The slots hold what was read before that. Done asks before it writes them over the file.</source>
        <translation>%1

Die Plätze enthalten, was bis dahin gelesen wurde. „Fertig“ fragt nach, bevor es sie in die Datei schreibt.</translation>
    </message>
    <message>
        <source>Error using COM Port. May be in use by another task.</source>
        <translation>Fehler beim Benutzen des COM-Anschlusses. Er wird vielleicht von einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened.

Write the 32 slots as they stand now over it?</source>
        <translation>%1 wurde beim Öffnen nicht vollständig gelesen.

Die 32 Plätze, wie sie jetzt sind, darüber schreiben?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>

Leave the scheduler without saving the slots?</source>
        <translation>

Den Zeitplaner verlassen, ohne die Plätze zu speichern?</translation>
    </message>
</context>
<context>
    <name>TScrDlg</name>
    <message>
        <source>Select Sign &amp; Scroll Speed</source>
        <translation>Anzeige und Laufgeschwindigkeit wählen</translation>
    </message>
    <message>
        <source>Enter Scroll Speed:</source>
        <translation>Laufgeschwindigkeit eingeben:</translation>
    </message>
    <message>
        <source>(0=Fastest, 3=Slowest)</source>
        <translation>(0=am schnellsten, 3=am langsamsten)</translation>
    </message>
    <message>
        <source>(2 is standard)</source>
        <translation>(2 ist Standard)</translation>
    </message>
</context>
<context>
    <name>TSigdlg</name>
    <message>
        <source>Select Address and Message</source>
        <translation>Adresse und Nachricht wählen</translation>
    </message>
    <message>
        <source>Message has duration (use below)</source>
        <translation>Nachricht hat eine Dauer (siehe unten)</translation>
    </message>
    <message>
        <source>Urgent Message (If Supported)</source>
        <translation>Dringende Nachricht (falls unterstützt)</translation>
    </message>
    <message>
        <source>Sign Address:</source>
        <translation>Anzeigenadresse:</translation>
    </message>
    <message>
        <source>(Set to 0 for ALL signs)</source>
        <translation>(0 für ALLE Anzeigen)</translation>
    </message>
    <message>
        <source>Message Number:</source>
        <translation>Nachrichtennummer:</translation>
    </message>
    <message>
        <source>(Set to 0 for config message)</source>
        <translation>(0 für die Konfigurationsnachricht)</translation>
    </message>
    <message>
        <source>Options below are only supported for</source>
        <translation>Die folgenden Optionen werden nur von</translation>
    </message>
    <message>
        <source>special signs, not standard.</source>
        <translation>speziellen Anzeigen unterstützt, nicht von Standardanzeigen.</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>secs</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Message # to show after:</source>
        <translation>Danach anzuzeigende Nachricht Nr.:</translation>
    </message>
    <message>
        <source>Urgent Alarm Duration:</source>
        <translation>Dauer des dringenden Alarms:</translation>
    </message>
    <message>
        <source>Secs</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Error opening COM port. May be in use by another task.</source>
        <translation>Fehler beim Öffnen des COM-Anschlusses. Er wird vielleicht von einem anderen Programm benutzt.</translation>
    </message>
</context>
<context>
    <name>TStaticDialog</name>
    <message>
        <source>Send A Static Message</source>
        <translation>Statische Nachricht senden</translation>
    </message>
    <message>
        <source>Number of Characters on Display:</source>
        <translation>Anzahl der Zeichen der Anzeige:</translation>
    </message>
    <message>
        <source>Starting Address of Display:</source>
        <translation>Anfangsadresse der Anzeige:</translation>
    </message>
    <message>
        <source>Center on Display:</source>
        <translation>Auf der Anzeige zentrieren:</translation>
    </message>
    <message>
        <source>Number of Lines to Send:</source>
        <translation>Anzahl der zu sendenden Zeilen:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Text to send:</source>
        <translation>Zu sendender Text:</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
</context>
<context>
    <name>TTermAst</name>
    <message>
        <source>Terminal Assist</source>
        <translation>Terminal-Assistent</translation>
    </message>
    <message>
        <source>Characters Sent:</source>
        <translation>Gesendete Zeichen:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Terminal Assist is for use only with support from Dorvane, Inc. Do you wish to proceed?</source>
        <translation>Der Terminal-Assistent ist nur zur Verwendung mit Unterstützung durch Dorvane, Inc. gedacht. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Cannot open Comm port. May be in use by another task.</source>
        <translation>Der COM-Anschluss lässt sich nicht öffnen. Er wird vielleicht von einem anderen Programm benutzt.</translation>
    </message>
</context>
<context>
    <name>TTermWin</name>
    <message>
        <source>The terminal window lost %1: %2</source>
        <translation>Das Terminalfenster hat %1 verloren: %2</translation>
    </message>
    <message>
        <source>The Communications Setup sends through the network printer; the terminal window needs one of the serial ports COM1 to COM8.</source>
        <translation>Die Kommunikation sendet über den Netzwerkdrucker; das Terminalfenster braucht einen der seriellen Anschlüsse COM1 bis COM8.</translation>
    </message>
    <message>
        <source>The Communications Setup sends to the IP address list; the terminal window needs one of the serial ports COM1 to COM8.</source>
        <translation>Die Kommunikation sendet an die IP-Adressliste; das Terminalfenster braucht einen der seriellen Anschlüsse COM1 bis COM8.</translation>
    </message>
    <message>
        <source>Port %1 is not one of the serial ports COM1 to COM8.</source>
        <translation>Anschluss %1 ist keiner der seriellen Anschlüsse COM1 bis COM8.</translation>
    </message>
    <message>
        <source>The baud rate setting %1 is not one of 0 to 6.</source>
        <translation>Die Baudraten-Einstellung %1 liegt nicht zwischen 0 und 6.</translation>
    </message>
    <message>
        <source>TermWin</source>
        <translation>TermWin</translation>
    </message>
    <message>
        <source>the terminal window</source>
        <translation>das Terminalfenster</translation>
    </message>
    <message>
        <source>Cannot open %1 for the terminal window: %2</source>
        <translation>%1 lässt sich für das Terminalfenster nicht öffnen: %2</translation>
    </message>
</context>
<context>
    <name>TTimeDlg1</name>
    <message>
        <source>Set Time On Sign</source>
        <translation>Uhrzeit der Anzeige stellen</translation>
    </message>
    <message>
        <source>Enter Time:</source>
        <translation>Uhrzeit eingeben:</translation>
    </message>
    <message>
        <source>Time is invalid. Please re-edit.</source>
        <translation>Die Uhrzeit ist ungültig. Bitte korrigieren.</translation>
    </message>
</context>
<context>
    <name>Tbatchs</name>
    <message>
        <source>&lt;no file&gt;</source>
        <translation>&lt;keine Datei&gt;</translation>
    </message>
    <message>
        <source>Batch Send Files (*.bsd)</source>
        <translation>Stapelversand-Dateien (*.bsd)</translation>
    </message>
    <message>
        <source>Batch Send Editor</source>
        <translation>Stapelversand-Editor</translation>
    </message>
    <message>
        <source>FileName:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Send Commands:</source>
        <translation>Sendebefehle:</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>Hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>E&amp;xecute</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open/Create Batch File</source>
        <translation>Stapeldatei öffnen/anlegen</translation>
    </message>
    <message>
        <source>%1

The list is left as it was; saving it asks for a file.</source>
        <translation>%1

Die Liste bleibt, wie sie war; beim Speichern wird nach einer Datei gefragt.</translation>
    </message>
    <message>
        <source>Select FileName to Send</source>
        <translation>Zu sendende Datei wählen</translation>
    </message>
    <message>
        <source>Message Files (*.msg)</source>
        <translation>Nachrichtendateien (*.msg)</translation>
    </message>
    <message>
        <source>Send command %1 does not read: %2</source>
        <translation>Sendebefehl %1 ist nicht lesbar: %2</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Ok to delete selected send command?</source>
        <translation>Den ausgewählten Sendebefehl löschen?</translation>
    </message>
    <message>
        <source>%1 does not exist and will be ignored.</source>
        <translation>%1 existiert nicht und wird übergangen.</translation>
    </message>
    <message>
        <source>Cannot open Comm port. May be in use by another task.</source>
        <translation>Der COM-Anschluss lässt sich nicht öffnen. Er wird vielleicht von einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source>%1 batch file was sent.</source>
        <translation>Die Stapeldatei %1 wurde gesendet.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 has changed. Do you wish to save it?</source>
        <translation>%1 wurde geändert. Möchten Sie die Datei speichern?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds a zero character in line %2, where the batch ends: the rest of that line and every line after it were left out. Saving asks before it writes the shorter list over the file.</source>
        <translation>„%1“ enthält in Zeile %2 ein Nullzeichen, an dem der Stapel endet: Der Rest dieser Zeile und alle folgenden Zeilen wurden weggelassen. Beim Speichern wird nachgefragt, bevor die kürzere Liste in die Datei geschrieben wird.</translation>
    </message>
    <message>
        <source>The batch was sent.</source>
        <translation>Der Stapel wurde gesendet.</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened (a zero character in line %2).

Write the list as it stands over it, losing what followed?</source>
        <translation>%1 wurde beim Öffnen nicht vollständig gelesen (ein Nullzeichen in Zeile %2).

Die Liste, wie sie jetzt ist, darüber schreiben und den Rest verlieren?</translation>
    </message>
</context>
<context>
    <name>TdlgStartupTip</name>
    <message>
        <source>Startup Tip...</source>
        <translation>Starthinweis...</translation>
    </message>
    <message>
        <source>Welcome To Velmar!</source>
        <translation>Willkommen bei Velmar!</translation>
    </message>
    <message>
        <source>FIRST: Setup your communications by Options...Communications Setup.</source>
        <translation>ZUERST: Richten Sie die Kommunikation unter Optionen &gt; Kommunikation einrichten ein.</translation>
    </message>
    <message>
        <source>NEXT: Refer to the type of message below for next steps...</source>
        <translation>DANACH: Die nächsten Schritte finden Sie unten bei der Art Ihrer Nachricht...</translation>
    </message>
    <message>
        <source>For Scrolling Signs...</source>
        <translation>Für Laufschriftanzeigen...</translation>
    </message>
    <message>
        <source>Create a new message by File...New. Then add block(s) by using Block...Add Block. When finished, save the message by using File..Save. Then send the message by using  Message..Send Message.</source>
        <translation>Legen Sie mit Datei &gt; Neu eine neue Nachricht an. Fügen Sie dann mit Block &gt; Block hinzufügen Blöcke hinzu. Speichern Sie die fertige Nachricht mit Datei &gt; Speichern. Senden Sie sie dann mit Nachricht &gt; Nachricht senden.</translation>
    </message>
    <message>
        <source>For Multi-Line Static Signs...</source>
        <translation>Für mehrzeilige statische Anzeigen...</translation>
    </message>
    <message>
        <source>Click Static on the menu. Select the number of characters the signs are, how many lines, and whether or not you want centered messages. Select the starting address as well (typically stays at 1). Enter messages and click OK to send.</source>
        <translation>Klicken Sie im Menü auf Statisch. Wählen Sie die Zeichenzahl der Anzeigen, die Zahl der Zeilen und ob die Nachrichten zentriert werden sollen. Wählen Sie auch die Anfangsadresse (meist bleibt sie bei 1). Geben Sie die Nachrichten ein und klicken Sie zum Senden auf Senden.</translation>
    </message>
    <message>
        <source>For Numeric Signs...</source>
        <translation>Für numerische Anzeigen...</translation>
    </message>
    <message>
        <source>Click Numeric...Serial only OR Numeric..Programmable rate depending on the type of display. Enter the appropriate data and address.  Click Send/Preset to send data.</source>
        <translation>Klicken Sie je nach Art der Anzeige auf Numerisch &gt; Nur seriell ODER Numerisch &gt; Programmierbare Rate. Geben Sie die passenden Daten und die Adresse ein. Klicken Sie zum Senden auf Senden bzw. Voreinstellen.</translation>
    </message>
    <message>
        <source>Always show this upon startup</source>
        <translation>Beim Start immer anzeigen</translation>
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
        <translation>Der ständige Zeitabgleich konnte die Uhrzeit nicht senden: %1

Er versucht es bei jedem Durchgang erneut.</translation>
    </message>
</context>
<context>
    <name>Transmission</name>
    <message>
        <source>COM%1 (%2): stopped after %3 of %4 bytes</source>
        <translation>COM%1 (%2): nach %3 von %4 Bytes angehalten</translation>
    </message>
    <message>
        <source>COM%1: stopped before the port was opened; nothing was sent</source>
        <translation>COM%1: angehalten, bevor der Anschluss geöffnet war; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes, %3 of them not acknowledged</source>
        <translation>nach %1 von %2 Bytes angehalten, %3 davon unbestätigt</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes</source>
        <translation>nach %1 von %2 Bytes angehalten</translation>
    </message>
    <message>
        <source>not sent: stopped before this address</source>
        <translation>nicht gesendet: vor dieser Adresse angehalten</translation>
    </message>
    <message>
        <source>%1: sent, %2 bytes
</source>
        <translation>%1: gesendet, %2 Bytes
</translation>
    </message>
    <message>
        <source>The IP address list is empty: nothing was sent.</source>
        <translation>Die IP-Adressliste ist leer: Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Port %1 is not one of the serial ports COM1 to COM8.</source>
        <translation>Anschluss %1 ist keiner der seriellen Anschlüsse COM1 bis COM8.</translation>
    </message>
    <message>
        <source>The baud rate setting %1 is not one of 0 to 6.</source>
        <translation>Die Baudraten-Einstellung %1 liegt nicht zwischen 0 und 6.</translation>
    </message>
    <message>
        <source>Cannot open COM%1 (%2): %3</source>
        <translation>COM%1 (%2) lässt sich nicht öffnen: %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) failed after %3 of %4 bytes: %5</source>
        <translation>COM%1 (%2) ist nach %3 von %4 Bytes gescheitert: %5</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no more bytes after %3 of %4</source>
        <translation>COM%1 (%2) hat nach %3 von %4 keine Bytes mehr übernommen</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no byte for %3 seconds; stopped after %4 of %5 bytes</source>
        <translation>COM%1 (%2) hat %3 Sekunden lang kein Byte übernommen; nach %4 von %5 Bytes angehalten</translation>
    </message>
    <message>
        <source>no connection within %1 ms</source>
        <translation>keine Verbindung innerhalb von %1 ms</translation>
    </message>
    <message>
        <source>writing failed after %1 of %2 bytes: %3</source>
        <translation>Schreiben nach %1 von %2 Bytes gescheitert: %3</translation>
    </message>
    <message>
        <source>%1 of the %2 bytes written were never acknowledged by the far end</source>
        <translation>%1 der %2 geschriebenen Bytes hat die Gegenstelle nie bestätigt</translation>
    </message>
    <message>
        <source>cut off by the %1-second limit after %2 of %3 bytes</source>
        <translation>nach %2 von %3 Bytes durch die Grenze von %1 Sekunden abgebrochen</translation>
    </message>
    <message>
        <source>the far end closed the connection</source>
        <translation>die Gegenstelle hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>no connection: %1</source>
        <translation>keine Verbindung: %1</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>stopped before the far end had every byte</source>
        <translation>angehalten, bevor die Gegenstelle jedes Byte hatte</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>gesendet</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>%1 addresses: %2 (%3)
</source>
        <translation>%1 Adressen: %2 (%3)
</translation>
    </message>
    <message>
        <source>writing failed: %1</source>
        <translation>Schreiben gescheitert: %1</translation>
    </message>
    <message>
        <source>cut off by the %1-second limit</source>
        <translation>durch die Grenze von %1 Sekunden abgebrochen</translation>
    </message>
    <message>
        <source>bytes never acknowledged by the far end</source>
        <translation>Bytes, die die Gegenstelle nie bestätigt hat</translation>
    </message>
    <message>
        <source>connection reset by the far end</source>
        <translation>Verbindung von der Gegenstelle zurückgesetzt</translation>
    </message>
    <message>
        <source>connection lost: %1</source>
        <translation>Verbindung verloren: %1</translation>
    </message>
    <message>
        <source>%1 before the first byte</source>
        <translation>%1 vor dem ersten Byte</translation>
    </message>
    <message>
        <source>%1 after it had %2 of %3 bytes</source>
        <translation>%1, nachdem sie %2 von %3 Bytes hatte</translation>
    </message>
    <message>
        <source>the far end closed its sending side</source>
        <translation>die Gegenstelle hat ihre Senderichtung geschlossen</translation>
    </message>
</context>
<context>
    <name>ZarnGlob</name>
    <message>
        <source>The transmission was left unfinished.</source>
        <translation>Die Übertragung blieb unvollendet.</translation>
    </message>
    <message>
        <source>Another transmission is under way.</source>
        <translation>Eine andere Übertragung läuft gerade.</translation>
    </message>
    <message>
        <source>The network printer route is not available.</source>
        <translation>Die Netzwerkdruckerroute ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>COM%1 at %2 baud</source>
        <translation>COM%1 mit %2 Baud</translation>
    </message>
    <message>
        <source>Network printer route</source>
        <translation>Weg über Netzwerkdrucker</translation>
    </message>
    <message>
        <source>TCP to no address</source>
        <translation>TCP an keine Adresse</translation>
    </message>
    <message>
        <source>TCP to %1</source>
        <translation>TCP an %1</translation>
    </message>
    <message>
        <source>TCP to %1 addresses</source>
        <translation>TCP an %1 Adressen</translation>
    </message>
    <message>
        <source>No route</source>
        <translation>Kein Weg</translation>
    </message>
    <message>
        <source>Nothing could be sent: the frame&apos;s first byte is zero, which ends it. A protocol code in ZARN2.INI whose low byte is 0 (256, for example) does that; set it to the code the signs expect.</source>
        <translation>Es konnte nichts gesendet werden: Das erste Byte des Rahmens ist null und beendet ihn. Ein Protokollcode in ZARN2.INI, dessen unteres Byte 0 ist (zum Beispiel 256), bewirkt das; stellen Sie ihn auf den Code, den die Anzeigen erwarten.</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>takes no FILE; did you mean send?</source>
        <translation>nimmt kein FILE; meinten Sie send?</translation>
    </message>
    <message>
        <source>the batch is empty; nothing was sent</source>
        <translation>der Stapel ist leer; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 does not exist and will be ignored.</source>
        <translation>velmarctl %1: %2 existiert nicht und wird übergangen.</translation>
    </message>
    <message>
        <source>no FILE given</source>
        <translation>kein FILE angegeben</translation>
    </message>
    <message>
        <source>--mark cannot write to standard input</source>
        <translation>--mark kann nicht in die Standardeingabe schreiben</translation>
    </message>
    <message>
        <source>%1 is left as it was: %2</source>
        <translation>%1 bleibt, wie es war: %2</translation>
    </message>
    <message>
        <source>velmarctl %1: %2</source>
        <translation>velmarctl %1: %2</translation>
    </message>
    <message>
        <source>takes at most one FILE</source>
        <translation>nimmt höchstens ein FILE</translation>
    </message>
    <message>
        <source>%1 not parse; nothing was done (--strict)</source>
        <translation>%1; es wurde nichts getan (--strict)</translation>
    </message>
    <message>
        <source>1 line does</source>
        <translation>1 Zeile ist nicht lesbar</translation>
    </message>
    <message>
        <source>%1 lines do</source>
        <translation>%1 Zeilen sind nicht lesbar</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>%1:%2: holds a zero character, which would end the text there and leave out the rest; the file is refused</source>
        <translation>%1:%2: enthält ein Nullzeichen, das den Text dort beenden und den Rest weglassen würde; die Datei wird abgelehnt</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot;</source>
        <translation>unerwartetes „%1“</translation>
    </message>
    <message>
        <source>--scroller and --display choose different modes; give one</source>
        <translation>--scroller und --display wählen verschiedene Betriebsarten; geben Sie eine an</translation>
    </message>
    <message>
        <source>--dry-run prints one frame; give it with --once</source>
        <translation>--dry-run gibt einen Rahmen aus; geben Sie dazu --once an</translation>
    </message>
    <message>
        <source>--at is for --once --dry-run: signs are sent the time of now</source>
        <translation>--at gilt nur für --once --dry-run: Anzeigen bekommen die aktuelle Uhrzeit</translation>
    </message>
    <message>
        <source>clock displays are sent over a serial port only; give --com N</source>
        <translation>Uhrenanzeigen werden nur über einen seriellen Anschluss versorgt; geben Sie --com N an</translation>
    </message>
    <message>
        <source>scrolling signs take the time over a serial port or TCP; give --com N or --ip ADDRESS</source>
        <translation>Laufschriftanzeigen bekommen die Uhrzeit über einen seriellen Anschluss oder TCP; geben Sie --com N oder --ip ADDRESS an</translation>
    </message>
    <message>
        <source>the TCP route has no address; give --ip ADDRESS</source>
        <translation>der TCP-Weg hat keine Adresse; geben Sie --ip ADDRESS an</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 the send to %3 failed: %4</source>
        <translation>velmarctl %1: %2 das Senden an %3 ist gescheitert: %4</translation>
    </message>
    <message>
        <source>stopped by a signal</source>
        <translation>durch ein Signal angehalten</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 mode over %3; stop with Ctrl+C or SIGTERM</source>
        <translation>velmarctl %1: Betriebsart %2 über %3; beenden mit Strg+C oder SIGTERM</translation>
    </message>
    <message>
        <source>velmarctl %1: stopped</source>
        <translation>velmarctl %1: angehalten</translation>
    </message>
    <message>
        <source>takes exactly one FILE</source>
        <translation>nimmt genau ein FILE</translation>
    </message>
    <message>
        <source>velmarctl: no command given; try velmarctl --help</source>
        <translation>velmarctl: kein Befehl angegeben; siehe velmarctl --help</translation>
    </message>
    <message>
        <source>velmarctl: --completion takes bash, zsh or fish</source>
        <translation>velmarctl: --completion nimmt bash, zsh oder fish</translation>
    </message>
    <message>
        <source>velmarctl: unknown command &quot;%1&quot;; try velmarctl --help</source>
        <translation>velmarctl: unbekannter Befehl „%1“; siehe velmarctl --help</translation>
    </message>
    <message>
        <source>velmarctl: </source>
        <translation>velmarctl: </translation>
    </message>
    <message>
        <source>takes --master and nothing else</source>
        <translation>nimmt --master und sonst nichts</translation>
    </message>
    <message>
        <source>no password given</source>
        <translation>kein Passwort angegeben</translation>
    </message>
    <message>
        <source>the two entries differ; nothing was changed</source>
        <translation>die beiden Eingaben unterscheiden sich; es wurde nichts geändert</translation>
    </message>
    <message>
        <source>no password on standard input</source>
        <translation>kein Passwort in der Standardeingabe</translation>
    </message>
    <message>
        <source>the master password must not be empty</source>
        <translation>das Master-Passwort darf nicht leer sein</translation>
    </message>
    <message>
        <source>velmarctl %1: the master password has been set</source>
        <translation>velmarctl %1: Das Master-Passwort wurde gesetzt</translation>
    </message>
    <message>
        <source>--width must be 16, 20 or 24, not &quot;%1&quot;</source>
        <translation>--width muss 16, 20 oder 24 sein, nicht „%1“</translation>
    </message>
    <message>
        <source>more than one FILE given</source>
        <translation>mehr als ein FILE angegeben</translation>
    </message>
    <message>
        <source>no message FILE given</source>
        <translation>keine Nachricht als FILE angegeben</translation>
    </message>
    <message>
        <source>no --gif OUT.gif given</source>
        <translation>kein --gif OUT.gif angegeben</translation>
    </message>
    <message>
        <source>the glyph picture &quot;%1&quot; is missing or unreadable</source>
        <translation>das Zeichenbild „%1“ fehlt oder ist nicht lesbar</translation>
    </message>
    <message>
        <source>; try velmarctl preview --help</source>
        <translation>; siehe velmarctl preview --help</translation>
    </message>
    <message>
        <source>--printer takes the name of an installed printer</source>
        <translation>--printer nimmt den Namen eines installierten Druckers</translation>
    </message>
    <message>
        <source>velmarctl print: %1 has no lines; nothing printed</source>
        <translation>velmarctl print: %1 hat keine Zeilen; nichts gedruckt</translation>
    </message>
    <message>
        <source>velmarctl print: %1 printed on %2</source>
        <translation>velmarctl print: %1 gedruckt auf %2</translation>
    </message>
    <message>
        <source>line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>velmarctl %1: printed on %2</source>
        <translation>velmarctl %1: gedruckt auf %2</translation>
    </message>
    <message>
        <source>takes no VALUE; did you mean preset?</source>
        <translation>nimmt keinen VALUE; meinten Sie preset?</translation>
    </message>
    <message>
        <source>kind %1 has no block line; it must be 0 to 8</source>
        <translation>Art %1 hat keine Blockzeile; sie muss 0 bis 8 sein</translation>
    </message>
    <message>
        <source>give either --address N or --list</source>
        <translation>geben Sie entweder --address N oder --list an</translation>
    </message>
    <message>
        <source>the network printer route</source>
        <translation>die Netzwerkdruckerroute</translation>
    </message>
    <message>
        <source>%1 address(es) over TCP</source>
        <translation>%1 Adresse(n) über TCP</translation>
    </message>
    <message>
        <source>COM%1 (%2) at %3 baud</source>
        <translation>COM%1 (%2) mit %3 Baud</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>Anschluss %1</translation>
    </message>
    <message>
        <source>--ip takes a dotted-decimal address and an optional port from 1 to 65535 (ADDRESS[:PORT]), not &quot;%1&quot;</source>
        <translation>--ip nimmt eine Adresse in Punktschreibweise und einen optionalen Port von 1 bis 65535 (ADDRESS[:PORT]), nicht „%1“</translation>
    </message>
    <message>
        <source>the route set is the network printer, whose printers are chosen as the frame is sent; name them with --printer</source>
        <translation>der eingestellte Weg ist der Netzwerkdrucker, dessen Drucker beim Senden gewählt werden; nennen Sie sie mit --printer</translation>
    </message>
    <message>
        <source>velmarctl %1: sending %2 bytes to %3%4</source>
        <translation>velmarctl %1: sende %2 Bytes an %3%4</translation>
    </message>
    <message>
        <source>, all at once</source>
        <translation>, alle gleichzeitig</translation>
    </message>
    <message>
        <source>velmarctl %1: IP #%2 - %3</source>
        <translation>velmarctl %1: IP Nr. %2 - %3</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 of %3 bytes sent</source>
        <translation>velmarctl %1: %2 von %3 Bytes gesendet</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 failed: %3</source>
        <translation>velmarctl %1: %2 gescheitert: %3</translation>
    </message>
    <message>
        <source>velmarctl %1: this program does not print</source>
        <translation>velmarctl %1: Dieses Programm druckt nicht</translation>
    </message>
    <message>
        <source>the send failed: %1</source>
        <translation>das Senden ist gescheitert: %1</translation>
    </message>
    <message>
        <source>the send failed</source>
        <translation>das Senden ist gescheitert</translation>
    </message>
    <message>
        <source>the send failed: no reason given</source>
        <translation>das Senden ist gescheitert: kein Grund angegeben</translation>
    </message>
    <message>
        <source>velmarctl %1: done</source>
        <translation>velmarctl %1: fertig</translation>
    </message>
    <message>
        <source>takes at most one date</source>
        <translation>nimmt höchstens ein Datum</translation>
    </message>
    <message>
        <source>takes a date as YYYY-MM-DD, not &quot;%1&quot;</source>
        <translation>nimmt ein Datum als YYYY-MM-DD, nicht „%1“</translation>
    </message>
    <message>
        <source>--bridge takes a token from VELMAR_BRIDGE_TOKEN or --token-file</source>
        <translation>--bridge nimmt ein Token aus VELMAR_BRIDGE_TOKEN oder --token-file</translation>
    </message>
    <message>
        <source>cannot read the token file %1: %2</source>
        <translation>die Token-Datei %1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>--bridge takes an http:// or https:// URL, not &quot;%1&quot;</source>
        <translation>--bridge nimmt eine http://- oder https://-URL, nicht „%1“</translation>
    </message>
    <message>
        <source>the bridge at %1 did not answer: %2</source>
        <translation>die Bridge unter %1 hat nicht geantwortet: %2</translation>
    </message>
    <message>
        <source>the bridge refused it (%1): %2</source>
        <translation>die Bridge hat abgelehnt (%1): %2</translation>
    </message>
    <message>
        <source>velmarctl %1: job %2 stored by the bridge for %3 %4</source>
        <translation>velmarctl %1: Auftrag %2 von der Bridge für %3 %4 gespeichert</translation>
    </message>
    <message>
        <source>group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>the bridge lost job %1 (%2)</source>
        <translation>die Bridge hat Auftrag %1 verloren (%2)</translation>
    </message>
    <message>
        <source>velmarctl %1: job %2 %3</source>
        <translation>velmarctl %1: Auftrag %2 %3</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 (%3) failed: %4</source>
        <translation>velmarctl %1: %2 (%3) gescheitert: %4</translation>
    </message>
    <message>
        <source>--com, --ip, --printer and --bridge choose different routes; give one</source>
        <translation>--com, --ip, --printer und --bridge wählen verschiedene Wege; geben Sie einen an</translation>
    </message>
    <message>
        <source>%1 goes with --bridge</source>
        <translation>%1 gehört zu --bridge</translation>
    </message>
    <message>
        <source>--bridge takes either --sign NAME or --group NAME</source>
        <translation>--bridge nimmt entweder --sign NAME oder --group NAME</translation>
    </message>
    <message>
        <source>the bridge chooses its lines; --bridge takes no %1</source>
        <translation>die Bridge wählt ihre Leitungen selbst; --bridge nimmt kein %1</translation>
    </message>
    <message>
        <source>%1:%2:%3: %4; it cannot go to a sign</source>
        <translation>%1:%2:%3: %4; es kann nicht an ein Schild gehen</translation>
    </message>
    <message>
        <source>%1: no line of the message is left to send; nothing was done</source>
        <translation>%1: von der Nachricht bleibt keine Zeile zum Senden; nichts wurde getan</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>keine Antwort innerhalb von %1 s</translation>
    </message>
    <message>
        <source>%1 holds no PEM certificate to check the bridge&apos;s against</source>
        <translation>%1 enthält kein PEM-Zertifikat, gegen das sich das der Bridge prüfen ließe</translation>
    </message>
    <message>
        <source>the answer from %1 passed %2 bytes; that is not a bridge&apos;s answer</source>
        <translation>die Antwort von %1 überschritt %2 Bytes; das ist keine Antwort einer Bridge</translation>
    </message>
    <message>
        <source>the bridge at %1 speaks HTTPS on that port: give https://%2:%3</source>
        <translation>die Bridge unter %1 spricht auf diesem Port HTTPS: geben Sie https://%2:%3 an</translation>
    </message>
    <message>
        <source>the answer from %1 is not a bridge&apos;s (HTTP %2): %3</source>
        <translation>die Antwort von %1 ist nicht die einer Bridge (HTTP %2): %3</translation>
    </message>
    <message>
        <source>a newer message took its place before it was sent</source>
        <translation>eine neuere Nachricht trat an ihre Stelle, bevor sie gesendet wurde</translation>
    </message>
    <message>
        <source>job %1 is still %2 after %3 s; the bridge keeps it (GET /api/v1/jobs/%1), or give --wait SECONDS</source>
        <translation>Auftrag %1 ist nach %3 s noch %2; die Bridge behält ihn (GET /api/v1/jobs/%1), oder geben Sie --wait SEKUNDEN an</translation>
    </message>
    <message>
        <source>give --wait SECONDS or --no-wait, not both</source>
        <translation>geben Sie --wait SEKUNDEN oder --no-wait an, nicht beides</translation>
    </message>
</context>
</TS>
