<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>BlockEditing</name>
    <message>
        <source>The |Time| field is not enabled and cannot be used.
To use |TIME|, tick &quot;Sign has Time&quot; in Options &gt; Environment.</source>
        <translation>El campo |Time| no está activado y no se puede usar.
Para usar |TIME|, marque «El letrero tiene hora» en Opciones &gt; Entorno.</translation>
    </message>
    <message>
        <source>The |Date| field is not enabled and cannot be used.
To use |DATE|, tick &quot;Sign Has Date&quot; in Options &gt; Environment.</source>
        <translation>El campo |Date| no está activado y no se puede usar.
Para usar |DATE|, marque «El letrero tiene fecha» en Opciones &gt; Entorno.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the display %1 cannot be reached</source>
        <translation>no se puede acceder a la pantalla %1</translation>
    </message>
    <message>
        <source>there is no display to show the window on (DISPLAY is not set)</source>
        <translation>no hay ninguna pantalla donde mostrar la ventana (DISPLAY no está definida)</translation>
    </message>
    <message>
        <source>Start Velmar on the desktop, or on a virtual display with:
  xvfb-run -a velmar [FILE...]
</source>
        <translation>Inicie Velmar en el escritorio, o en una pantalla virtual con:
  xvfb-run -a velmar [ARCHIVO...]
</translation>
    </message>
</context>
<context>
    <name>ConstantTimeSend</name>
    <message>
        <source>COM%1 did not take the frame within %2 ms</source>
        <translation>COM%1 no tomó la trama en %2 ms</translation>
    </message>
    <message>
        <source>TimeSend failed</source>
        <translation>Envío de hora fallido</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando...</translation>
    </message>
    <message>
        <source>TimeSend is OFF</source>
        <translation>Envío de hora DESACTIVADO</translation>
    </message>
    <message>
        <source>TimeSend is ON</source>
        <translation>Envío de hora ACTIVADO</translation>
    </message>
    <message>
        <source>%1 address(es) over TCP</source>
        <translation>%1 dirección(es) por TCP</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>puerto %1</translation>
    </message>
    <message>
        <source>another transmission is under way</source>
        <translation>hay otra transmisión en curso</translation>
    </message>
    <message>
        <source>the send failed</source>
        <translation>el envío ha fallado</translation>
    </message>
    <message>
        <source>COM%1</source>
        <translation>COM%1</translation>
    </message>
    <message>
        <source>port %1 is not one of the serial ports COM1 to COM8</source>
        <translation>el puerto %1 no es ninguno de los puertos serie COM1 a COM8</translation>
    </message>
    <message>
        <source>the baud rate setting %1 is not one of 0 to 6</source>
        <translation>el ajuste de velocidad %1 no está entre 0 y 6</translation>
    </message>
    <message>
        <source>cannot open COM%1 (%2): %3</source>
        <translation>no se puede abrir COM%1 (%2): %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) failed: %3</source>
        <translation>COM%1 (%2) ha fallado: %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no frame: %3</source>
        <translation>COM%1 (%2) no tomó la trama: %3</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>DialogSeam</name>
    <message>
        <source>Confirm Save As</source>
        <translation>Confirmar Guardar como</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.</source>
        <translation>%1
La carpeta no existe.</translation>
    </message>
    <message>
        <source>%1
This file does not exist.
Create the file?</source>
        <translation>%1
El archivo no existe.
¿Crear el archivo?</translation>
    </message>
</context>
<context>
    <name>DisplaySend</name>
    <message>
        <source>Error opening COM port. May be in use by another task.</source>
        <translation>Error al abrir el puerto COM. Puede que otro programa lo esté usando.</translation>
    </message>
    <message>
        <source>The text holds a character that a display cannot be sent (a control character, or one outside Windows-1252).</source>
        <translation>El texto contiene un carácter que no se puede enviar a un visualizador (un carácter de control, o uno fuera de Windows-1252).</translation>
    </message>
</context>
<context>
    <name>HelpTopics</name>
    <message>
        <source>Contents</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Startup Tip</source>
        <translation>Consejo de inicio</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Contraseñas</translation>
    </message>
    <message>
        <source>Block Editor</source>
        <translation>Editor de bloques</translation>
    </message>
    <message>
        <source>Printing a Message</source>
        <translation>Imprimir un mensaje</translation>
    </message>
    <message>
        <source>Select Address and Message</source>
        <translation>Elegir dirección y mensaje</translation>
    </message>
    <message>
        <source>When a send fails</source>
        <translation>Cuando un envío falla</translation>
    </message>
    <message>
        <source>Preview Message</source>
        <translation>Vista previa del mensaje</translation>
    </message>
    <message>
        <source>Set Time On Sign</source>
        <translation>Poner en hora el letrero</translation>
    </message>
    <message>
        <source>Set Date On Sign</source>
        <translation>Poner la fecha del letrero</translation>
    </message>
    <message>
        <source>Select Sign &amp; Scroll Speed</source>
        <translation>Elegir letrero y velocidad de desplazamiento</translation>
    </message>
    <message>
        <source>Enter Sign Address &amp; Flash Rate</source>
        <translation>Dirección del letrero y frecuencia de parpadeo</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>Communications Setup</source>
        <translation>Configuración de comunicaciones</translation>
    </message>
    <message>
        <source>Send Through Network Printer</source>
        <translation>Enviar por una impresora de red</translation>
    </message>
    <message>
        <source>Batch Send Editor</source>
        <translation>Editor de envío por lotes</translation>
    </message>
    <message>
        <source>Sign Configuration</source>
        <translation>Configuración del letrero</translation>
    </message>
    <message>
        <source>Sign Refresh Speed</source>
        <translation>Frecuencia de refresco del letrero</translation>
    </message>
    <message>
        <source>Constant Time Send</source>
        <translation>Envío continuo de la hora</translation>
    </message>
    <message>
        <source>Send A Static Message</source>
        <translation>Enviar un mensaje estático</translation>
    </message>
    <message>
        <source>Send A Numeric Message</source>
        <translation>Enviar un mensaje numérico</translation>
    </message>
    <message>
        <source>Programmable Rate Counter</source>
        <translation>Contador de ritmo programable</translation>
    </message>
    <message>
        <source>Scheduling Messages</source>
        <translation>Programación de mensajes</translation>
    </message>
    <message>
        <source>Terminal Assist and the terminal window</source>
        <translation>Asistente de terminal y ventana de terminal</translation>
    </message>
</context>
<context>
    <name>OptionWalker</name>
    <message>
        <source>unknown option %1 (a FILE or text that begins with &quot;-&quot; goes after --)</source>
        <translation>opción %1 desconocida (un FILE o un texto que empiece por «-» va después de --)</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 no admite ningún valor</translation>
    </message>
    <message>
        <source>%1 needs a value (%1 %2)</source>
        <translation>%1 necesita un valor (%1 %2)</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 admite un número entero de %2 a %3, no «%4»</translation>
    </message>
</context>
<context>
    <name>ParallelTransmission</name>
    <message>
        <source>The IP address list is empty: nothing was sent.</source>
        <translation>La lista de direcciones IP está vacía: no se ha enviado nada.</translation>
    </message>
    <message>
        <source>not sent: %1</source>
        <translation>no enviado: %1</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>no enviado</translation>
    </message>
    <message>
        <source>%1 addresses at once need about %2 open files, but this process may open only %3 (its hard limit); raise it (ulimit -Hn) or send to fewer addresses at once</source>
        <translation>%1 direcciones a la vez necesitan unos %2 archivos abiertos, pero este proceso solo puede abrir %3 (su límite estricto); auméntelo (ulimit -Hn) o envíe a menos direcciones a la vez</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>The printer &quot;%1&quot; is not installed.</source>
        <translation>La impresora «%1» no está instalada.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not accepting jobs%2.</source>
        <translation>La impresora «%1» no acepta trabajos%2.</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>No hay ninguna impresora instalada.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not start the job &quot;%2&quot;.</source>
        <translation>La impresora «%1» no pudo iniciar el trabajo «%2».</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not begin page %2 of &quot;%3&quot;.</source>
        <translation>La impresora «%1» no pudo iniciar la página %2 de «%3».</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the job &quot;%2&quot;.</source>
        <translation>La impresora «%1» no aceptó el trabajo «%2».</translation>
    </message>
    <message numerus="yes">
        <source>Pages %1 to %2 were chosen, but &quot;%3&quot; has %n page(s).</source>
        <translation>
            <numerusform>Se eligieron las páginas %1 a %2, pero «%3» tiene %n página.</numerusform>
            <numerusform>Se eligieron las páginas %1 a %2, pero «%3» tiene %n páginas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
</context>
<context>
    <name>SerialPortOpener</name>
    <message>
        <source>%1 is in use by process %2</source>
        <translation>%1 está en uso por el proceso %2</translation>
    </message>
    <message>
        <source>%1 is locked by another program</source>
        <translation>%1 está bloqueado por otro programa</translation>
    </message>
    <message>
        <source>%1 holds the port</source>
        <translation>%1 ocupa el puerto</translation>
    </message>
    <message>
        <source>the far end has vanished (input/output error)</source>
        <translation>el otro extremo ha desaparecido (error de entrada/salida)</translation>
    </message>
</context>
<context>
    <name>SignCommand</name>
    <message>
        <source>Error using COM Port. May be in use by another task.</source>
        <translation>Error al usar el puerto COM. Puede que otro programa lo esté usando.</translation>
    </message>
    <message>
        <source>Error opening COM Port. May be in use by another task.</source>
        <translation>Error al abrir el puerto COM. Puede que otro programa lo esté usando.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Velmar for Windows</source>
        <translation>Velmar para Windows</translation>
    </message>
    <message>
        <source>Version 3.00, Ethernet Capable</source>
        <translation>Versión 3.00, compatible con Ethernet</translation>
    </message>
    <message>
        <source>Made by the Velmar developers for the operators of message signs.</source>
        <translation>Hecho por los desarrolladores de Velmar para los operadores de letreros de mensajes.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TAddressRateDialog</name>
    <message>
        <source>Enter Sign Address:</source>
        <translation>Dirección del letrero:</translation>
    </message>
    <message>
        <source>(0 = All)</source>
        <translation>(0 = todos)</translation>
    </message>
</context>
<context>
    <name>TBlockDialog</name>
    <message>
        <source>The sign holds what it shows for these seconds; the text is not used.</source>
        <translation>El letrero mantiene lo que muestra durante estos segundos; el texto no se usa.</translation>
    </message>
    <message>
        <source>The text is a remark kept in the message file; the sign never receives it.</source>
        <translation>El texto es una nota guardada en el archivo del mensaje; el letrero nunca lo recibe.</translation>
    </message>
    <message>
        <source>Block Changes</source>
        <translation>Cambios del bloque</translation>
    </message>
    <message>
        <source>Type of Block:</source>
        <translation>Tipo de bloque:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Intermitente</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrado</translation>
    </message>
    <message>
        <source>Freeze After Displaying</source>
        <translation>Detener tras mostrar</translation>
    </message>
    <message>
        <source>Pause For:</source>
        <translation>Pausa de:</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>segundos</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texto:</translation>
    </message>
    <message>
        <source>Count: %1</source>
        <translation>Cantidad: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Salto</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Hacia arriba</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Hacia abajo</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Parpadeo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Wipe</source>
        <translation>Barrido</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>To Insert time, date or temperature into the text, type |TIME|, |DATE|, |TEMPF|, or |TEMPC| for Time, Date, Temp in F, and Temp in C respectively. Please note that not all signs support time and/or temperature.</source>
        <translation>Para insertar la hora, la fecha o la temperatura en el texto, escriba |TIME|, |DATE|, |TEMPF| o |TEMPC| para la hora, la fecha, la temperatura en °F y la temperatura en °C. Tenga en cuenta que no todos los letreros admiten la hora o la temperatura.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TChangeRefreshDialog</name>
    <message>
        <source>Change Sign Refresh Rate...</source>
        <translation>Cambiar la frecuencia de refresco del letrero...</translation>
    </message>
    <message>
        <source>NOTE: This is only supported on certain types of signs.</source>
        <translation>NOTA: Solo algunos tipos de letrero lo admiten.</translation>
    </message>
    <message>
        <source>Enter the row refresh rate in microseconds. Each row&apos;s on time is a multiple of this rate and can vary with the scroll speed. The lowest value is 250 and may cause the sign to scroll VERY slowly. The highest value is 5000. High values cause flickering.</source>
        <translation>Introduzca la frecuencia de refresco de las filas en microsegundos. El tiempo de encendido de cada fila es un múltiplo de este valor y puede variar con la velocidad de desplazamiento. El valor mínimo es 250 y puede hacer que el letrero se desplace MUY despacio. El valor máximo es 5000. Los valores altos producen parpadeo.</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Refresh:</source>
        <translation>Refresco:</translation>
    </message>
    <message>
        <source>The standard value is 500.</source>
        <translation>El valor estándar es 500.</translation>
    </message>
</context>
<context>
    <name>TComDlg</name>
    <message>
        <source>The message is printed on the network printers chosen when it is sent.</source>
        <translation>El mensaje se imprime en las impresoras de red elegidas al enviarlo.</translation>
    </message>
    <message>
        <source>Communications Setup</source>
        <translation>Configuración de comunicaciones</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>Puerto de comunicaciones</translation>
    </message>
    <message>
        <source>Network Printer</source>
        <translation>Impresora de red</translation>
    </message>
    <message>
        <source>IP: (Use List Below)</source>
        <translation>IP: (usar la lista de abajo)</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>Velocidad en baudios</translation>
    </message>
    <message>
        <source>IP Address List To Send To:</source>
        <translation>Lista de direcciones IP de destino:</translation>
    </message>
    <message>
        <source>Add:</source>
        <translation>Añadir:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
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
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
</context>
<context>
    <name>TCommStat1</name>
    <message>
        <source>Sending/Activating Message...</source>
        <translation>Enviando/activando el mensaje...</translation>
    </message>
    <message>
        <source>ZARN is now sending out data to the signs...</source>
        <translation>ZARN está enviando datos a los letreros...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%1 of %2 bytes sent</source>
        <translation>%1 de %2 bytes enviados</translation>
    </message>
    <message>
        <source>The transmission window was closed before the end.</source>
        <translation>La ventana de transmisión se cerró antes del final.</translation>
    </message>
    <message>
        <source>Sending failed at these addresses:
%1</source>
        <translation>El envío falló en estas direcciones:
%1</translation>
    </message>
</context>
<context>
    <name>TCommandModel</name>
    <message>
        <source>one value</source>
        <translation>un valor</translation>
    </message>
    <message>
        <source>a numeric display takes 0 to %1</source>
        <translation>un visualizador numérico admite de 0 a %1</translation>
    </message>
    <message>
        <source>a preset takes 0 to %1 without its surrounding blanks</source>
        <translation>un preajuste admite de 0 a %1 sin los espacios que lo rodean</translation>
    </message>
    <message>
        <source>no command is called &quot;%1&quot;</source>
        <translation>ningún comando se llama «%1»</translation>
    </message>
    <message>
        <source>unknown %1</source>
        <translation>desconocido: %1</translation>
    </message>
    <message>
        <source>%1 takes %2</source>
        <translation>%1 admite %2</translation>
    </message>
    <message>
        <source>%1 takes %2, not &quot;%3&quot;</source>
        <translation>%1 admite %2, no «%3»</translation>
    </message>
    <message>
        <source>%1 is needed</source>
        <translation>falta %1</translation>
    </message>
    <message>
        <source>%1 or %2 is needed</source>
        <translation>falta %1 o %2</translation>
    </message>
    <message>
        <source>%1 and %2 go together</source>
        <translation>%1 y %2 van juntos</translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <translation>%1 va con %2</translation>
    </message>
    <message>
        <source>give either %1 or %2, not both</source>
        <translation>indique %1 o %2, no ambos</translation>
    </message>
    <message>
        <source>%1 has %2 characters; the display takes %3 (%4, %5 to %6)</source>
        <translation>%1 tiene %2 caracteres; el visualizador admite %3 (%4, %5 a %6)</translation>
    </message>
    <message>
        <source>%1 has %2 characters; %3</source>
        <translation>%1 tiene %2 caracteres; %3</translation>
    </message>
    <message>
        <source>%1 holds a line break; give each line as a text of its own</source>
        <translation>%1 contiene un salto de línea; indique cada línea como un texto aparte</translation>
    </message>
    <message>
        <source>%1, line %2, column %3: %4; it cannot go to a sign</source>
        <translation>%1, línea %2, columna %3: %4; no puede enviarse a un letrero</translation>
    </message>
    <message>
        <source>%1, character %2: %3; a display cannot be sent it</source>
        <translation>%1, carácter %2: %3; no se puede enviar a un visualizador</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, línea %2</translation>
    </message>
    <message>
        <source>%1, block %2</source>
        <translation>%1, bloque %2</translation>
    </message>
    <message>
        <source>%1 does not parse as a block</source>
        <translation>%1 no se puede leer como bloque</translation>
    </message>
    <message>
        <source>%1 does not parse as a block (%2)</source>
        <translation>%1 no se puede leer como bloque (%2)</translation>
    </message>
    <message>
        <source>%1: no line of the message is left to send; nothing was done</source>
        <translation>%1: no queda ninguna línea del mensaje por enviar; no se hizo nada</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>un número entero de %1 a %2</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>un número entero</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true o false</translation>
    </message>
    <message>
        <source>%1 to %2 texts</source>
        <translation>de %1 a %2 textos</translation>
    </message>
    <message>
        <source>an array of texts</source>
        <translation>una lista de textos</translation>
    </message>
    <message>
        <source>an array of objects</source>
        <translation>una lista de objetos</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>un texto</translation>
    </message>
    <message>
        <source> takes &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> admite «%1», no «%2»</translation>
    </message>
    <message>
        <source> takes a year from 1 to 9999, not &quot;%1&quot;</source>
        <translation> admite un año de 1 a 9999, no «%1»</translation>
    </message>
    <message>
        <source> takes a day of the calendar as &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> admite un día del calendario como «%1», no «%2»</translation>
    </message>
    <message>
        <source> takes a time of day as &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation> admite una hora del día como «%1», no «%2»</translation>
    </message>
    <message>
        <source>: %1 does not exist on the local clock; the clocks skip it on that day (daylight saving time)</source>
        <translation>: %1 no existe en la hora local; los relojes se la saltan ese día (horario de verano)</translation>
    </message>
    <message>
        <source>it has %1 characters; a block line is read up to %2</source>
        <translation>tiene %1 caracteres; una línea de bloque se lee hasta %2</translation>
    </message>
    <message>
        <source>it is marked ERROR</source>
        <translation>está marcada con ERROR</translation>
    </message>
    <message>
        <source>kind %1 has no block line; it must be 0 to 8</source>
        <translation>el tipo %1 no tiene línea de bloque; debe ser de 0 a 8</translation>
    </message>
</context>
<context>
    <name>TConfigDialog</name>
    <message>
        <source>Sign Configuration...</source>
        <translation>Configuración del letrero...</translation>
    </message>
    <message>
        <source>Use 2 Digit</source>
        <translation>Con 2 dígitos</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>Baudios:</translation>
    </message>
    <message>
        <source>Current Sign Address (0 for any attached signs):</source>
        <translation>Dirección actual del letrero (0 para todos los letreros conectados):</translation>
    </message>
    <message>
        <source>New Sign Address:</source>
        <translation>Nueva dirección del letrero:</translation>
    </message>
    <message>
        <source>New Sign Width (in characters, 16, 20, 24 std):</source>
        <translation>Nuevo ancho del letrero (en caracteres, estándar 16, 20, 24):</translation>
    </message>
    <message>
        <source>New Sign Baud Rate:</source>
        <translation>Nueva velocidad del letrero:</translation>
    </message>
    <message>
        <source>NOTE: This changes the actual sign configuration.</source>
        <translation>NOTA: Esto cambia la configuración del propio letrero.</translation>
    </message>
    <message>
        <source>NOTE: If you change baud rates, do not forget</source>
        <translation>NOTA: Si cambia la velocidad, no olvide</translation>
    </message>
    <message>
        <source>to change the communication setup as well.</source>
        <translation>cambiar también la configuración de comunicaciones.</translation>
    </message>
</context>
<context>
    <name>TDateDlg1</name>
    <message>
        <source>Set Date On Sign</source>
        <translation>Poner la fecha del letrero</translation>
    </message>
    <message>
        <source>Enter Date:</source>
        <translation>Introduzca la fecha:</translation>
    </message>
    <message>
        <source>Date is invalid. Please re-edit.</source>
        <translation>La fecha no es válida. Corríjala.</translation>
    </message>
</context>
<context>
    <name>TEnvDlg</name>
    <message>
        <source>Environment</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>Sign Width</source>
        <translation>Ancho del letrero</translation>
    </message>
    <message>
        <source>%1 Character</source>
        <translation>%1 caracteres</translation>
    </message>
    <message>
        <source>Sign has Time</source>
        <translation>El letrero tiene hora</translation>
    </message>
    <message>
        <source>Sign Has Date</source>
        <translation>El letrero tiene fecha</translation>
    </message>
    <message>
        <source>Constant Time Send is For Scrolling Signs</source>
        <translation>El envío continuo de la hora es para letreros de desplazamiento</translation>
    </message>
</context>
<context>
    <name>TFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efectos</translation>
    </message>
</context>
<context>
    <name>TFshdlg</name>
    <message>
        <source>Enter Sign Address &amp; Flash Rate</source>
        <translation>Dirección del letrero y frecuencia de parpadeo</translation>
    </message>
    <message>
        <source>Enter Flash Rate:</source>
        <translation>Introduzca la frecuencia de parpadeo:</translation>
    </message>
    <message>
        <source>(0=Slowest, 2=Fastest)</source>
        <translation>(0=la más lenta, 2=la más rápida)</translation>
    </message>
    <message>
        <source>(0 is standard)</source>
        <translation>(0 es el estándar)</translation>
    </message>
</context>
<context>
    <name>TGetPassDlg</name>
    <message>
        <source>Enter Support Password</source>
        <translation>Contraseña de soporte técnico</translation>
    </message>
    <message>
        <source>To prevent accidental changes to the sign, this command requires a password in order to use it. Please call technical support for help in setting the configuration and getting the password.</source>
        <translation>Para evitar cambios accidentales en el letrero, esta orden requiere una contraseña. Llame al soporte técnico para obtener ayuda con la configuración y la contraseña.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Password is incorrect!</source>
        <translation>¡La contraseña no es correcta!</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>Velmar Help</source>
        <translation>Ayuda de Velmar</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>A&amp;delante</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Palabras que buscar</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Find topics with the words:</source>
        <translation>Buscar temas con las palabras:</translation>
    </message>
    <message>
        <source>Type words above and press Enter: the topics that hold all of them are listed here.</source>
        <translation>Escriba palabras arriba y pulse Intro: aquí aparecerán los temas que las contienen todas.</translation>
    </message>
    <message>
        <source>Type the words to find in the box above.</source>
        <translation>Escriba en el cuadro de arriba las palabras que busca.</translation>
    </message>
    <message>
        <source>No topic holds all of these words.</source>
        <translation>Ningún tema contiene todas estas palabras.</translation>
    </message>
    <message>
        <source>%1 - Velmar Help</source>
        <translation>%1 – Ayuda de Velmar</translation>
    </message>
</context>
<context>
    <name>TMDIChild</name>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>This Block has an error in it. Please delete and insert a new block.</source>
        <translation>Este bloque tiene un error. Elimínelo e inserte un bloque nuevo.</translation>
    </message>
    <message>
        <source>This Block previously had an error in it. Please delete and add a new one.</source>
        <translation>Este bloque tenía un error. Elimínelo y añada uno nuevo.</translation>
    </message>
    <message>
        <source>Edit Block</source>
        <translation>Editar bloque</translation>
    </message>
    <message>
        <source>Add New Block(s)</source>
        <translation>Añadir bloque(s) nuevo(s)</translation>
    </message>
    <message>
        <source>Insert New Block</source>
        <translation>Insertar bloque nuevo</translation>
    </message>
    <message>
        <source>Edit requires only 1 Selection.</source>
        <translation>Para editar solo puede haber 1 selección.</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete selected block(s)?</source>
        <translation>¿Seguro que desea eliminar los bloques seleccionados?</translation>
    </message>
    <message>
        <source>There is no text on the Clipboard</source>
        <translation>No hay texto en el portapapeles</translation>
    </message>
    <message>
        <source>Message has errors in it.</source>
        <translation>El mensaje contiene errores.</translation>
    </message>
    <message>
        <source>Message is free of errors.</source>
        <translation>El mensaje no contiene errores.</translation>
    </message>
    <message>
        <source>This message will take %1 characters of storage in the sign.</source>
        <translation>Este mensaje ocupará %1 caracteres de memoria en el letrero.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened (a zero character in line %2).

Write the message as it stands over it, losing what followed?</source>
        <translation>%1 no se leyó completo al abrirlo (un carácter nulo en la línea %2).

¿Escribir encima el mensaje tal como está y perder lo que seguía?</translation>
    </message>
    <message>
        <source>Velmar ended without closing last time and kept the unsaved changes of:

%1

Restore them? Discard lets them go.</source>
        <translation>Velmar no se cerró correctamente la última vez y guardó los cambios sin guardar de:

%1

¿Restaurarlos? Descartar los deja ir.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Descartar</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Where a send goes: Options &gt; Communications Setup</source>
        <translation>Adónde va un envío: Opciones &gt; Configuración de comunicaciones</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>File related commands</source>
        <translation>Órdenes de archivo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Crear un archivo nuevo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Abrir un archivo existente</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close current file</source>
        <translation>Cerrar el archivo actual</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Guardar el archivo actual</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Guardar c&amp;omo...</translation>
    </message>
    <message>
        <source>Save current file as...</source>
        <translation>Guardar el archivo actual como...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Print the Current Message</source>
        <translation>Imprimir el mensaje actual</translation>
    </message>
    <message>
        <source>P&amp;rinter Setup...</source>
        <translation>Configurar i&amp;mpresora...</translation>
    </message>
    <message>
        <source>Set up the Printer</source>
        <translation>Configurar la impresora</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>Cut to clipboard</source>
        <translation>Cortar al portapapeles</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Pegar desde el portapapeles</translation>
    </message>
    <message>
        <source>Paste &amp;Add</source>
        <translation>Pegar al &amp;final</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloque</translation>
    </message>
    <message>
        <source>&amp;Add Block...</source>
        <translation>&amp;Añadir bloque...</translation>
    </message>
    <message>
        <source>Add a block</source>
        <translation>Añadir un bloque</translation>
    </message>
    <message>
        <source>&amp;Insert Block...</source>
        <translation>&amp;Insertar bloque...</translation>
    </message>
    <message>
        <source>Insert a Block</source>
        <translation>Insertar un bloque</translation>
    </message>
    <message>
        <source>&amp;Edit Block...</source>
        <translation>&amp;Editar bloque...</translation>
    </message>
    <message>
        <source>Edit a Block</source>
        <translation>Editar un bloque</translation>
    </message>
    <message>
        <source>&amp;Delete Block(s)</source>
        <translation>E&amp;liminar bloque(s)</translation>
    </message>
    <message>
        <source>Delete Selected Block(s)</source>
        <translation>Eliminar los bloques seleccionados</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Mensaje</translation>
    </message>
    <message>
        <source>Message Menu</source>
        <translation>Menú Mensaje</translation>
    </message>
    <message>
        <source>&amp;Send Message</source>
        <translation>&amp;Enviar mensaje</translation>
    </message>
    <message>
        <source>Sends message to sign</source>
        <translation>Envía el mensaje al letrero</translation>
    </message>
    <message>
        <source>&amp;Activate Message</source>
        <translation>&amp;Activar mensaje</translation>
    </message>
    <message>
        <source>Activates a message stored in the sign</source>
        <translation>Activa un mensaje guardado en el letrero</translation>
    </message>
    <message>
        <source>Pre&amp;view Message</source>
        <translation>&amp;Vista previa del mensaje</translation>
    </message>
    <message>
        <source>&amp;Pre-Check Message</source>
        <translation>&amp;Comprobar mensaje</translation>
    </message>
    <message>
        <source>Pre-checks the Message for Errors</source>
        <translation>Comprueba si el mensaje tiene errores</translation>
    </message>
    <message>
        <source>&amp;Character Count</source>
        <translation>Contar ca&amp;racteres</translation>
    </message>
    <message>
        <source>Counts the number of characters required for the sign</source>
        <translation>Cuenta los caracteres que el mensaje necesita en el letrero</translation>
    </message>
    <message>
        <source>Set &amp;Time on Sign</source>
        <translation>Poner en &amp;hora el letrero</translation>
    </message>
    <message>
        <source>Sets the time on the sign</source>
        <translation>Pone en hora el letrero</translation>
    </message>
    <message>
        <source>Set &amp;Date on Sign</source>
        <translation>Poner la &amp;fecha del letrero</translation>
    </message>
    <message>
        <source>Sets the date on sign</source>
        <translation>Pone la fecha del letrero</translation>
    </message>
    <message>
        <source>Set Scro&amp;ll Speed on Sign</source>
        <translation>Ajustar la velocidad de &amp;desplazamiento</translation>
    </message>
    <message>
        <source>Sets the scroll speed on the sign</source>
        <translation>Ajusta la velocidad de desplazamiento del letrero</translation>
    </message>
    <message>
        <source>Set &amp;Flash Rate on Sign</source>
        <translation>Ajustar la frecuencia de &amp;parpadeo</translation>
    </message>
    <message>
        <source>Sets the flashing rate on the sign</source>
        <translation>Ajusta la frecuencia de parpadeo del letrero</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menú Opciones</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Fuente...</translation>
    </message>
    <message>
        <source>Changes the Font for displaying message</source>
        <translation>Cambia la fuente en la que se muestran los mensajes</translation>
    </message>
    <message>
        <source>&amp;Environment...</source>
        <translation>&amp;Entorno...</translation>
    </message>
    <message>
        <source>Changes some of the environment options</source>
        <translation>Cambia algunas opciones del entorno</translation>
    </message>
    <message>
        <source>&amp;Communications Setup...</source>
        <translation>&amp;Configuración de comunicaciones...</translation>
    </message>
    <message>
        <source>Sets up communications for transmit</source>
        <translation>Configura las comunicaciones para el envío</translation>
    </message>
    <message>
        <source>&amp;Sign Configuration...</source>
        <translation>Configuración del &amp;letrero...</translation>
    </message>
    <message>
        <source>Change &amp;Password...</source>
        <translation>Cambiar la contra&amp;seña...</translation>
    </message>
    <message>
        <source>Constant Time Send</source>
        <translation>Envío continuo de la hora</translation>
    </message>
    <message>
        <source>Sign &amp;Refresh Speed...</source>
        <translation>Frecuencia de &amp;refresco del letrero...</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>Tools Menu</source>
        <translation>Menú Herramientas</translation>
    </message>
    <message>
        <source>&amp;Scheduler</source>
        <translation>&amp;Programador</translation>
    </message>
    <message>
        <source>Runs the scheduler program</source>
        <translation>Abre el programador de mensajes</translation>
    </message>
    <message>
        <source>&amp;Terminal Assist</source>
        <translation>Asistente de &amp;terminal</translation>
    </message>
    <message>
        <source>Runs the terminal debug program</source>
        <translation>Abre el programa de diagnóstico por terminal</translation>
    </message>
    <message>
        <source>&amp;Batch Send Editor...</source>
        <translation>Editor de envío por &amp;lotes...</translation>
    </message>
    <message>
        <source>Opens the Batch Send Editor</source>
        <translation>Abre el editor de envío por lotes</translation>
    </message>
    <message>
        <source>Terminal &amp;Window</source>
        <translation>&amp;Ventana de terminal</translation>
    </message>
    <message>
        <source>&amp;Static</source>
        <translation>E&amp;stático</translation>
    </message>
    <message>
        <source>Static Menu</source>
        <translation>Menú Estático</translation>
    </message>
    <message>
        <source>&amp;Numeric</source>
        <translation>&amp;Numérico</translation>
    </message>
    <message>
        <source>Numeric Menu</source>
        <translation>Menú Numérico</translation>
    </message>
    <message>
        <source>&amp;Serial Only...</source>
        <translation>Solo &amp;serie...</translation>
    </message>
    <message>
        <source>Send Numbers to a simple display.</source>
        <translation>Enviar números a un visualizador sencillo.</translation>
    </message>
    <message>
        <source>&amp;Programmable Rate...</source>
        <translation>&amp;Ritmo programable...</translation>
    </message>
    <message>
        <source>Setup Rate over time counters.</source>
        <translation>Configurar contadores de ritmo por tiempo.</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Ventana</translation>
    </message>
    <message>
        <source>Window related commands such as Tile and Cascade</source>
        <translation>Órdenes de ventana, como Mosaico y Cascada</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascada</translation>
    </message>
    <message>
        <source>Arrange windows to overlap</source>
        <translation>Colocar las ventanas superpuestas</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Mosaico</translation>
    </message>
    <message>
        <source>Arrange windows without overlap</source>
        <translation>Colocar las ventanas sin superponerlas</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Organizar iconos</translation>
    </message>
    <message>
        <source>Arrange window icons at bottom of main window</source>
        <translation>Colocar los iconos de las ventanas al pie de la ventana principal</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Minimi&amp;zar todas</translation>
    </message>
    <message>
        <source>Minimize all windows</source>
        <translation>Minimizar todas las ventanas</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation>Temas de ayuda</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Contenido...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Startup Tip...</source>
        <translation>Consejo de inicio...</translation>
    </message>
    <message>
        <source>Velmar Version 3.00</source>
        <translation>Velmar Versión 3.00</translation>
    </message>
    <message>
        <source>Open|</source>
        <translation>Abrir|</translation>
    </message>
    <message>
        <source>Save|</source>
        <translation>Guardar|</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Cut|</source>
        <translation>Cortar|</translation>
    </message>
    <message>
        <source>Copy|</source>
        <translation>Copiar|</translation>
    </message>
    <message>
        <source>Paste|</source>
        <translation>Pegar|</translation>
    </message>
    <message>
        <source>Paste Add</source>
        <translation>Pegar al final</translation>
    </message>
    <message>
        <source>Exit|</source>
        <translation>Salir|</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>Enviar mensaje</translation>
    </message>
    <message>
        <source>Activate Message</source>
        <translation>Activar mensaje</translation>
    </message>
    <message>
        <source>Add Block(s)</source>
        <translation>Añadir bloque(s)</translation>
    </message>
    <message>
        <source>Insert Block</source>
        <translation>Insertar bloque</translation>
    </message>
    <message>
        <source>Edit Block</source>
        <translation>Editar bloque</translation>
    </message>
    <message>
        <source>Delete Block(s)</source>
        <translation>Eliminar bloque(s)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>TimeSend is OFF</source>
        <translation>Envío de hora DESACTIVADO</translation>
    </message>
    <message>
        <source>TimeSend is ON</source>
        <translation>Envío de hora ACTIVADO</translation>
    </message>
    <message>
        <source>TCP to 255.255.255.255</source>
        <translation>TCP a 255.255.255.255</translation>
    </message>
</context>
<context>
    <name>TNumericDlg</name>
    <message>
        <source>Send A Numeric Message</source>
        <translation>Enviar un mensaje numérico</translation>
    </message>
    <message>
        <source>Address of Numeric Display:</source>
        <translation>Dirección del visualizador numérico:</translation>
    </message>
    <message>
        <source>Use 3 Digit Addressing</source>
        <translation>Direcciones de 3 dígitos</translation>
    </message>
    <message>
        <source>Send Address</source>
        <translation>Enviar dirección</translation>
    </message>
    <message>
        <source>Value to Send:</source>
        <translation>Valor que enviar:</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
</context>
<context>
    <name>TOpenDialog</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Message Files (*.msg)</source>
        <translation>Archivos de mensajes (*.msg)</translation>
    </message>
</context>
<context>
    <name>TPServDlg</name>
    <message>
        <source>Send Through Network Printer...</source>
        <translation>Enviar por una impresora de red...</translation>
    </message>
    <message>
        <source>Select Printer or Printers with SHIFT or CTRL - CLICK:</source>
        <translation>Seleccione una o varias impresoras con MAYÚS+clic o CTRL+clic:</translation>
    </message>
    <message>
        <source>Print to Selected Printers</source>
        <translation>Imprimir en las impresoras seleccionadas</translation>
    </message>
</context>
<context>
    <name>TPassChgDlg</name>
    <message>
        <source>Change Password Dialog</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>Enter new password:</source>
        <translation>Nueva contraseña:</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>Confirme la nueva contraseña:</translation>
    </message>
    <message>
        <source>NOTE: Password is case-sensitive.</source>
        <translation>NOTA: La contraseña distingue mayúsculas y minúsculas.</translation>
    </message>
    <message>
        <source>Password NOT confirmed. Password will NOT be changed.</source>
        <translation>Contraseña NO confirmada. La contraseña NO se cambiará.</translation>
    </message>
    <message>
        <source>Password has been changed.</source>
        <translation>La contraseña se ha cambiado.</translation>
    </message>
</context>
<context>
    <name>TPasswordDlg</name>
    <message>
        <source>Password is incorrect!</source>
        <translation>¡La contraseña no es correcta!</translation>
    </message>
    <message>
        <source>Velmar</source>
        <translation>Velmar</translation>
    </message>
    <message>
        <source>Checking the password...</source>
        <translation>Comprobando la contraseña...</translation>
    </message>
    <message>
        <source>Enter password:</source>
        <translation>Introduzca la contraseña:</translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source>Printing...</source>
        <translation>Imprimiendo...</translation>
    </message>
    <message>
        <source>ZARN is Printing</source>
        <translation>ZARN está imprimiendo</translation>
    </message>
</context>
<context>
    <name>TPrinterSetupDialog</name>
    <message>
        <source>Printer Setup</source>
        <translation>Configuración de impresora</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Impresora:</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>Pa&amp;ge Setup...</source>
        <translation>Configurar pá&amp;gina...</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>No hay ninguna impresora instalada.</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>horizontal</translation>
    </message>
    <message>
        <source>portrait</source>
        <translation>vertical</translation>
    </message>
</context>
<context>
    <name>TProgRateDialog</name>
    <message>
        <source>Programmable Rate Counter...</source>
        <translation>Contador de ritmo programable...</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Increment Time:</source>
        <translation>Intervalo:</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Increment Counter by:</source>
        <translation>Incrementar el contador cada:</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Horas</translation>
    </message>
    <message>
        <source>Mins</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Secs</source>
        <translation>Seg</translation>
    </message>
    <message>
        <source>Tenths</source>
        <translation>Décimas</translation>
    </message>
    <message>
        <source>Hdths</source>
        <translation>Centés.</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preajuste:</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajustar</translation>
    </message>
    <message>
        <source>Preset Value:</source>
        <translation>Valor inicial:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TRecentFilesMenu</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 ya no existe.</translation>
    </message>
</context>
<context>
    <name>TRunf</name>
    <message>
        <source>Preview Message</source>
        <translation>Vista previa del mensaje</translation>
    </message>
    <message>
        <source>Stopped...</source>
        <translation>Detenido...</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 Character Display:</source>
        <translation>Visualizador de %1 caracteres:</translation>
    </message>
    <message>
        <source>Frozen...</source>
        <translation>Congelado...</translation>
    </message>
    <message>
        <source>Scroll Block</source>
        <translation>Bloque Desplazamiento</translation>
    </message>
    <message>
        <source>Jump Block</source>
        <translation>Bloque Salto</translation>
    </message>
    <message>
        <source>Up Block</source>
        <translation>Bloque Hacia arriba</translation>
    </message>
    <message>
        <source>Down Block</source>
        <translation>Bloque Hacia abajo</translation>
    </message>
    <message>
        <source>Blink Block</source>
        <translation>Bloque Parpadeo</translation>
    </message>
    <message>
        <source>Open Block</source>
        <translation>Bloque Apertura</translation>
    </message>
    <message>
        <source>Wipe Block</source>
        <translation>Bloque Barrido</translation>
    </message>
    <message>
        <source>Pause Block</source>
        <translation>Bloque Pausa</translation>
    </message>
    <message>
        <source>De&amp;lay:</source>
        <translation>&amp;Retardo:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>E&amp;xport GIF...</source>
        <translation>E&amp;xportar GIF...</translation>
    </message>
    <message>
        <source>Export Animated GIF</source>
        <translation>Exportar GIF animado</translation>
    </message>
    <message>
        <source>Animated GIF (*.gif)</source>
        <translation>GIF animado (*.gif)</translation>
    </message>
</context>
<context>
    <name>TSchedulerDlg</name>
    <message>
        <source>Scheduling Messages</source>
        <translation>Programación de mensajes</translation>
    </message>
    <message>
        <source>Select a Slot above, enter data below and click Change or Delete</source>
        <translation>Elija una posición arriba, introduzca los datos abajo y pulse Cambiar o Eliminar</translation>
    </message>
    <message>
        <source>Then enter sign address when finished and click Send All Now.</source>
        <translation>Después introduzca la dirección del letrero y pulse Enviar todo ahora.</translation>
    </message>
    <message>
        <source>Send All Now!</source>
        <translation>¡Enviar todo ahora!</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Month: (99 for Everyday):</source>
        <translation>Mes (99 para todos los días):</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Día:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Año:</translation>
    </message>
    <message>
        <source>Hour:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>Minute:</source>
        <translation>Minuto:</translation>
    </message>
    <message>
        <source>Message Number to Activate:</source>
        <translation>Número de mensaje que activar:</translation>
    </message>
    <message>
        <source>Sign Address to Send To:</source>
        <translation>Dirección del letrero de destino:</translation>
    </message>
    <message>
        <source>Open/Create Scheduling File</source>
        <translation>Abrir/crear archivo de programación</translation>
    </message>
    <message>
        <source>Scheduling Messages (*.sct)</source>
        <translation>Archivos de programación (*.sct)</translation>
    </message>
    <message>
        <source>%1

The slots hold what was read before that. Done asks before it writes them over the file.</source>
        <translation>%1

Las posiciones contienen lo leído hasta ese punto. Hecho pregunta antes de escribirlas en el archivo.</translation>
    </message>
    <message>
        <source>Error using COM Port. May be in use by another task.</source>
        <translation>Error al usar el puerto COM. Puede que otro programa lo esté usando.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened.

Write the 32 slots as they stand now over it?</source>
        <translation>%1 no se leyó completo al abrirlo.

¿Escribir encima las 32 posiciones tal como están ahora?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>

Leave the scheduler without saving the slots?</source>
        <translation>

¿Salir del programador sin guardar las posiciones?</translation>
    </message>
</context>
<context>
    <name>TScrDlg</name>
    <message>
        <source>Select Sign &amp; Scroll Speed</source>
        <translation>Elegir letrero y velocidad de desplazamiento</translation>
    </message>
    <message>
        <source>Enter Scroll Speed:</source>
        <translation>Introduzca la velocidad de desplazamiento:</translation>
    </message>
    <message>
        <source>(0=Fastest, 3=Slowest)</source>
        <translation>(0=la más rápida, 3=la más lenta)</translation>
    </message>
    <message>
        <source>(2 is standard)</source>
        <translation>(2 es el estándar)</translation>
    </message>
</context>
<context>
    <name>TSigdlg</name>
    <message>
        <source>Select Address and Message</source>
        <translation>Elegir dirección y mensaje</translation>
    </message>
    <message>
        <source>Message has duration (use below)</source>
        <translation>El mensaje tiene duración (ver abajo)</translation>
    </message>
    <message>
        <source>Urgent Message (If Supported)</source>
        <translation>Mensaje urgente (si se admite)</translation>
    </message>
    <message>
        <source>Sign Address:</source>
        <translation>Dirección del letrero:</translation>
    </message>
    <message>
        <source>(Set to 0 for ALL signs)</source>
        <translation>(0 para TODOS los letreros)</translation>
    </message>
    <message>
        <source>Message Number:</source>
        <translation>Número de mensaje:</translation>
    </message>
    <message>
        <source>(Set to 0 for config message)</source>
        <translation>(0 para el mensaje de configuración)</translation>
    </message>
    <message>
        <source>Options below are only supported for</source>
        <translation>Las opciones de abajo solo las admiten</translation>
    </message>
    <message>
        <source>special signs, not standard.</source>
        <translation>letreros especiales, no los estándar.</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>secs</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Message # to show after:</source>
        <translation>N.º de mensaje que mostrar después:</translation>
    </message>
    <message>
        <source>Urgent Alarm Duration:</source>
        <translation>Duración de la alarma urgente:</translation>
    </message>
    <message>
        <source>Secs</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Error opening COM port. May be in use by another task.</source>
        <translation>Error al abrir el puerto COM. Puede que otro programa lo esté usando.</translation>
    </message>
</context>
<context>
    <name>TStaticDialog</name>
    <message>
        <source>Send A Static Message</source>
        <translation>Enviar un mensaje estático</translation>
    </message>
    <message>
        <source>Number of Characters on Display:</source>
        <translation>Número de caracteres del visualizador:</translation>
    </message>
    <message>
        <source>Starting Address of Display:</source>
        <translation>Dirección inicial del visualizador:</translation>
    </message>
    <message>
        <source>Center on Display:</source>
        <translation>Centrar en el visualizador:</translation>
    </message>
    <message>
        <source>Number of Lines to Send:</source>
        <translation>Número de líneas que enviar:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Text to send:</source>
        <translation>Texto que enviar:</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
</context>
<context>
    <name>TTermAst</name>
    <message>
        <source>Terminal Assist</source>
        <translation>Asistente de terminal</translation>
    </message>
    <message>
        <source>Characters Sent:</source>
        <translation>Caracteres enviados:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Terminal Assist is for use only with support from Dorvane, Inc. Do you wish to proceed?</source>
        <translation>El asistente de terminal solo debe usarse con la ayuda de Dorvane, Inc. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Cannot open Comm port. May be in use by another task.</source>
        <translation>No se puede abrir el puerto COM. Puede que otro programa lo esté usando.</translation>
    </message>
</context>
<context>
    <name>TTermWin</name>
    <message>
        <source>The terminal window lost %1: %2</source>
        <translation>La ventana de terminal perdió %1: %2</translation>
    </message>
    <message>
        <source>The Communications Setup sends through the network printer; the terminal window needs one of the serial ports COM1 to COM8.</source>
        <translation>La configuración de comunicaciones envía por la impresora de red; la ventana de terminal necesita uno de los puertos serie COM1 a COM8.</translation>
    </message>
    <message>
        <source>The Communications Setup sends to the IP address list; the terminal window needs one of the serial ports COM1 to COM8.</source>
        <translation>La configuración de comunicaciones envía a la lista de direcciones IP; la ventana de terminal necesita uno de los puertos serie COM1 a COM8.</translation>
    </message>
    <message>
        <source>Port %1 is not one of the serial ports COM1 to COM8.</source>
        <translation>El puerto %1 no es ninguno de los puertos serie COM1 a COM8.</translation>
    </message>
    <message>
        <source>The baud rate setting %1 is not one of 0 to 6.</source>
        <translation>El ajuste de velocidad %1 no está entre 0 y 6.</translation>
    </message>
    <message>
        <source>TermWin</source>
        <translation>TermWin</translation>
    </message>
    <message>
        <source>the terminal window</source>
        <translation>la ventana de terminal</translation>
    </message>
    <message>
        <source>Cannot open %1 for the terminal window: %2</source>
        <translation>No se puede abrir %1 para la ventana de terminal: %2</translation>
    </message>
</context>
<context>
    <name>TTimeDlg1</name>
    <message>
        <source>Set Time On Sign</source>
        <translation>Poner en hora el letrero</translation>
    </message>
    <message>
        <source>Enter Time:</source>
        <translation>Introduzca la hora:</translation>
    </message>
    <message>
        <source>Time is invalid. Please re-edit.</source>
        <translation>La hora no es válida. Corríjala.</translation>
    </message>
</context>
<context>
    <name>Tbatchs</name>
    <message>
        <source>&lt;no file&gt;</source>
        <translation>&lt;sin archivo&gt;</translation>
    </message>
    <message>
        <source>Batch Send Files (*.bsd)</source>
        <translation>Archivos de envío por lotes (*.bsd)</translation>
    </message>
    <message>
        <source>Batch Send Editor</source>
        <translation>Editor de envío por lotes</translation>
    </message>
    <message>
        <source>FileName:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Send Commands:</source>
        <translation>Órdenes de envío:</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Añadir...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Editar...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>E&amp;liminar</translation>
    </message>
    <message>
        <source>E&amp;xecute</source>
        <translation>E&amp;jecutar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Open/Create Batch File</source>
        <translation>Abrir/crear archivo de lotes</translation>
    </message>
    <message>
        <source>%1

The list is left as it was; saving it asks for a file.</source>
        <translation>%1

La lista queda como estaba; al guardarla se pedirá un archivo.</translation>
    </message>
    <message>
        <source>Select FileName to Send</source>
        <translation>Elegir el archivo que enviar</translation>
    </message>
    <message>
        <source>Message Files (*.msg)</source>
        <translation>Archivos de mensajes (*.msg)</translation>
    </message>
    <message>
        <source>Send command %1 does not read: %2</source>
        <translation>La orden de envío %1 no se puede leer: %2</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Ok to delete selected send command?</source>
        <translation>¿Eliminar la orden de envío seleccionada?</translation>
    </message>
    <message>
        <source>%1 does not exist and will be ignored.</source>
        <translation>%1 no existe y se omitirá.</translation>
    </message>
    <message>
        <source>Cannot open Comm port. May be in use by another task.</source>
        <translation>No se puede abrir el puerto COM. Puede que otro programa lo esté usando.</translation>
    </message>
    <message>
        <source>%1 batch file was sent.</source>
        <translation>Se ha enviado el archivo de lotes %1.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>%1 has changed. Do you wish to save it?</source>
        <translation>%1 ha cambiado. ¿Desea guardarlo?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds a zero character in line %2, where the batch ends: the rest of that line and every line after it were left out. Saving asks before it writes the shorter list over the file.</source>
        <translation>«%1» contiene un carácter nulo en la línea %2, donde termina el lote: se han omitido el resto de esa línea y todas las siguientes. Al guardar se pregunta antes de escribir la lista más corta en el archivo.</translation>
    </message>
    <message>
        <source>The batch was sent.</source>
        <translation>Se ha enviado el lote.</translation>
    </message>
    <message>
        <source>%1 did not read whole when it was opened (a zero character in line %2).

Write the list as it stands over it, losing what followed?</source>
        <translation>%1 no se leyó completo al abrirlo (un carácter nulo en la línea %2).

¿Escribir encima la lista tal como está y perder lo que seguía?</translation>
    </message>
</context>
<context>
    <name>TdlgStartupTip</name>
    <message>
        <source>Startup Tip...</source>
        <translation>Consejo de inicio...</translation>
    </message>
    <message>
        <source>Welcome To Velmar!</source>
        <translation>¡Bienvenido a Velmar!</translation>
    </message>
    <message>
        <source>FIRST: Setup your communications by Options...Communications Setup.</source>
        <translation>PRIMERO: Configure las comunicaciones en Opciones &gt; Configuración de comunicaciones.</translation>
    </message>
    <message>
        <source>NEXT: Refer to the type of message below for next steps...</source>
        <translation>DESPUÉS: Consulte abajo los siguientes pasos según el tipo de mensaje...</translation>
    </message>
    <message>
        <source>For Scrolling Signs...</source>
        <translation>Para letreros de desplazamiento...</translation>
    </message>
    <message>
        <source>Create a new message by File...New. Then add block(s) by using Block...Add Block. When finished, save the message by using File..Save. Then send the message by using  Message..Send Message.</source>
        <translation>Cree un mensaje nuevo con Archivo &gt; Nuevo. Después añada bloques con Bloque &gt; Añadir bloque. Al terminar, guarde el mensaje con Archivo &gt; Guardar. Después envíelo con Mensaje &gt; Enviar mensaje.</translation>
    </message>
    <message>
        <source>For Multi-Line Static Signs...</source>
        <translation>Para letreros estáticos de varias líneas...</translation>
    </message>
    <message>
        <source>Click Static on the menu. Select the number of characters the signs are, how many lines, and whether or not you want centered messages. Select the starting address as well (typically stays at 1). Enter messages and click OK to send.</source>
        <translation>Pulse Estático en el menú. Elija el número de caracteres de los letreros, cuántas líneas y si quiere los mensajes centrados. Elija también la dirección inicial (normalmente se queda en 1). Escriba los mensajes y pulse Enviar.</translation>
    </message>
    <message>
        <source>For Numeric Signs...</source>
        <translation>Para letreros numéricos...</translation>
    </message>
    <message>
        <source>Click Numeric...Serial only OR Numeric..Programmable rate depending on the type of display. Enter the appropriate data and address.  Click Send/Preset to send data.</source>
        <translation>Pulse Numérico &gt; Solo serie O Numérico &gt; Ritmo programable, según el tipo de visualizador. Introduzca los datos y la dirección. Pulse Enviar o Preajustar para enviar los datos.</translation>
    </message>
    <message>
        <source>Always show this upon startup</source>
        <translation>Mostrar siempre al iniciar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TimeSendControl</name>
    <message>
        <source>Constant Time Send could not send the time: %1

It tries again at every turn.</source>
        <translation>El envío continuo de la hora no pudo enviar la hora: %1

Lo vuelve a intentar en cada turno.</translation>
    </message>
</context>
<context>
    <name>Transmission</name>
    <message>
        <source>COM%1 (%2): stopped after %3 of %4 bytes</source>
        <translation>COM%1 (%2): detenido tras %3 de %4 bytes</translation>
    </message>
    <message>
        <source>COM%1: stopped before the port was opened; nothing was sent</source>
        <translation>COM%1: detenido antes de abrir el puerto; no se ha enviado nada</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes, %3 of them not acknowledged</source>
        <translation>detenido tras %1 de %2 bytes, %3 de ellos sin confirmar</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes</source>
        <translation>detenido tras %1 de %2 bytes</translation>
    </message>
    <message>
        <source>not sent: stopped before this address</source>
        <translation>no enviado: detenido antes de esta dirección</translation>
    </message>
    <message>
        <source>%1: sent, %2 bytes
</source>
        <translation>%1: enviado, %2 bytes
</translation>
    </message>
    <message>
        <source>The IP address list is empty: nothing was sent.</source>
        <translation>La lista de direcciones IP está vacía: no se ha enviado nada.</translation>
    </message>
    <message>
        <source>Port %1 is not one of the serial ports COM1 to COM8.</source>
        <translation>El puerto %1 no es ninguno de los puertos serie COM1 a COM8.</translation>
    </message>
    <message>
        <source>The baud rate setting %1 is not one of 0 to 6.</source>
        <translation>El ajuste de velocidad %1 no está entre 0 y 6.</translation>
    </message>
    <message>
        <source>Cannot open COM%1 (%2): %3</source>
        <translation>No se puede abrir COM%1 (%2): %3</translation>
    </message>
    <message>
        <source>COM%1 (%2) failed after %3 of %4 bytes: %5</source>
        <translation>COM%1 (%2) falló tras %3 de %4 bytes: %5</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no more bytes after %3 of %4</source>
        <translation>COM%1 (%2) no tomó más bytes tras %3 de %4</translation>
    </message>
    <message>
        <source>COM%1 (%2) took no byte for %3 seconds; stopped after %4 of %5 bytes</source>
        <translation>COM%1 (%2) no tomó ningún byte durante %3 segundos; detenido tras %4 de %5 bytes</translation>
    </message>
    <message>
        <source>no connection within %1 ms</source>
        <translation>sin conexión en %1 ms</translation>
    </message>
    <message>
        <source>writing failed after %1 of %2 bytes: %3</source>
        <translation>la escritura falló tras %1 de %2 bytes: %3</translation>
    </message>
    <message>
        <source>%1 of the %2 bytes written were never acknowledged by the far end</source>
        <translation>el otro extremo nunca confirmó %1 de los %2 bytes escritos</translation>
    </message>
    <message>
        <source>cut off by the %1-second limit after %2 of %3 bytes</source>
        <translation>cortado por el límite de %1 segundos tras %2 de %3 bytes</translation>
    </message>
    <message>
        <source>the far end closed the connection</source>
        <translation>el otro extremo cerró la conexión</translation>
    </message>
    <message>
        <source>no connection: %1</source>
        <translation>sin conexión: %1</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>stopped before the far end had every byte</source>
        <translation>detenido antes de que el otro extremo tuviera todos los bytes</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>enviado</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> y %1 más</translation>
    </message>
    <message>
        <source>%1 addresses: %2 (%3)
</source>
        <translation>%1 direcciones: %2 (%3)
</translation>
    </message>
    <message>
        <source>writing failed: %1</source>
        <translation>la escritura falló: %1</translation>
    </message>
    <message>
        <source>cut off by the %1-second limit</source>
        <translation>cortado por el límite de %1 segundos</translation>
    </message>
    <message>
        <source>bytes never acknowledged by the far end</source>
        <translation>bytes que el otro extremo nunca confirmó</translation>
    </message>
    <message>
        <source>connection reset by the far end</source>
        <translation>conexión restablecida por el otro extremo</translation>
    </message>
    <message>
        <source>connection lost: %1</source>
        <translation>conexión perdida: %1</translation>
    </message>
    <message>
        <source>%1 before the first byte</source>
        <translation>%1 antes del primer byte</translation>
    </message>
    <message>
        <source>%1 after it had %2 of %3 bytes</source>
        <translation>%1 después de recibir %2 de %3 bytes</translation>
    </message>
    <message>
        <source>the far end closed its sending side</source>
        <translation>el otro extremo cerró su sentido de envío</translation>
    </message>
</context>
<context>
    <name>ZarnGlob</name>
    <message>
        <source>The transmission was left unfinished.</source>
        <translation>La transmisión quedó sin terminar.</translation>
    </message>
    <message>
        <source>Another transmission is under way.</source>
        <translation>Hay otra transmisión en curso.</translation>
    </message>
    <message>
        <source>The network printer route is not available.</source>
        <translation>La vía de impresora de red no está disponible.</translation>
    </message>
    <message>
        <source>COM%1 at %2 baud</source>
        <translation>COM%1 a %2 baudios</translation>
    </message>
    <message>
        <source>Network printer route</source>
        <translation>Ruta de impresora de red</translation>
    </message>
    <message>
        <source>TCP to no address</source>
        <translation>TCP a ninguna dirección</translation>
    </message>
    <message>
        <source>TCP to %1</source>
        <translation>TCP a %1</translation>
    </message>
    <message>
        <source>TCP to %1 addresses</source>
        <translation>TCP a %1 direcciones</translation>
    </message>
    <message>
        <source>No route</source>
        <translation>Sin ruta</translation>
    </message>
    <message>
        <source>Nothing could be sent: the frame&apos;s first byte is zero, which ends it. A protocol code in ZARN2.INI whose low byte is 0 (256, for example) does that; set it to the code the signs expect.</source>
        <translation>No se pudo enviar nada: el primer byte de la trama es cero y la termina. Un código de protocolo de ZARN2.INI cuyo byte bajo es 0 (256, por ejemplo) lo provoca; póngalo en el código que esperan los letreros.</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>takes no FILE; did you mean send?</source>
        <translation>no admite ningún FILE; ¿quería decir send?</translation>
    </message>
    <message>
        <source>the batch is empty; nothing was sent</source>
        <translation>el lote está vacío; no se ha enviado nada</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 does not exist and will be ignored.</source>
        <translation>velmarctl %1: %2 no existe y se omitirá.</translation>
    </message>
    <message>
        <source>no FILE given</source>
        <translation>no se ha indicado ningún FILE</translation>
    </message>
    <message>
        <source>--mark cannot write to standard input</source>
        <translation>--mark no puede escribir en la entrada estándar</translation>
    </message>
    <message>
        <source>%1 is left as it was: %2</source>
        <translation>%1 queda como estaba: %2</translation>
    </message>
    <message>
        <source>velmarctl %1: %2</source>
        <translation>velmarctl %1: %2</translation>
    </message>
    <message>
        <source>takes at most one FILE</source>
        <translation>admite como máximo un FILE</translation>
    </message>
    <message>
        <source>%1 not parse; nothing was done (--strict)</source>
        <translation>%1; no se ha hecho nada (--strict)</translation>
    </message>
    <message>
        <source>1 line does</source>
        <translation>1 línea no se puede leer</translation>
    </message>
    <message>
        <source>%1 lines do</source>
        <translation>%1 líneas no se pueden leer</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>entrada estándar</translation>
    </message>
    <message>
        <source>%1:%2: holds a zero character, which would end the text there and leave out the rest; the file is refused</source>
        <translation>%1:%2: contiene un carácter nulo, que terminaría el texto ahí y omitiría el resto; se rechaza el archivo</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot;</source>
        <translation>«%1» inesperado</translation>
    </message>
    <message>
        <source>--scroller and --display choose different modes; give one</source>
        <translation>--scroller y --display eligen modos distintos; indique uno</translation>
    </message>
    <message>
        <source>--dry-run prints one frame; give it with --once</source>
        <translation>--dry-run muestra una trama; indíquelo con --once</translation>
    </message>
    <message>
        <source>--at is for --once --dry-run: signs are sent the time of now</source>
        <translation>--at solo vale para --once --dry-run: los letreros reciben la hora actual</translation>
    </message>
    <message>
        <source>clock displays are sent over a serial port only; give --com N</source>
        <translation>los relojes solo se atienden por un puerto serie; indique --com N</translation>
    </message>
    <message>
        <source>scrolling signs take the time over a serial port or TCP; give --com N or --ip ADDRESS</source>
        <translation>los letreros de desplazamiento reciben la hora por un puerto serie o por TCP; indique --com N o --ip ADDRESS</translation>
    </message>
    <message>
        <source>the TCP route has no address; give --ip ADDRESS</source>
        <translation>la vía TCP no tiene dirección; indique --ip ADDRESS</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 the send to %3 failed: %4</source>
        <translation>velmarctl %1: %2 el envío a %3 falló: %4</translation>
    </message>
    <message>
        <source>stopped by a signal</source>
        <translation>detenido por una señal</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 mode over %3; stop with Ctrl+C or SIGTERM</source>
        <translation>velmarctl %1: modo %2 por %3; se detiene con Ctrl+C o SIGTERM</translation>
    </message>
    <message>
        <source>velmarctl %1: stopped</source>
        <translation>velmarctl %1: detenido</translation>
    </message>
    <message>
        <source>takes exactly one FILE</source>
        <translation>admite exactamente un FILE</translation>
    </message>
    <message>
        <source>velmarctl: no command given; try velmarctl --help</source>
        <translation>velmarctl: no se ha indicado ninguna orden; consulte velmarctl --help</translation>
    </message>
    <message>
        <source>velmarctl: --completion takes bash, zsh or fish</source>
        <translation>velmarctl: --completion admite bash, zsh o fish</translation>
    </message>
    <message>
        <source>velmarctl: unknown command &quot;%1&quot;; try velmarctl --help</source>
        <translation>velmarctl: orden «%1» desconocida; consulte velmarctl --help</translation>
    </message>
    <message>
        <source>velmarctl: </source>
        <translation>velmarctl: </translation>
    </message>
    <message>
        <source>takes --master and nothing else</source>
        <translation>admite --master y nada más</translation>
    </message>
    <message>
        <source>no password given</source>
        <translation>no se ha indicado ninguna contraseña</translation>
    </message>
    <message>
        <source>the two entries differ; nothing was changed</source>
        <translation>las dos entradas no coinciden; no se ha cambiado nada</translation>
    </message>
    <message>
        <source>no password on standard input</source>
        <translation>no hay contraseña en la entrada estándar</translation>
    </message>
    <message>
        <source>the master password must not be empty</source>
        <translation>la contraseña maestra no puede estar vacía</translation>
    </message>
    <message>
        <source>velmarctl %1: the master password has been set</source>
        <translation>velmarctl %1: se ha establecido la contraseña maestra</translation>
    </message>
    <message>
        <source>--width must be 16, 20 or 24, not &quot;%1&quot;</source>
        <translation>--width debe ser 16, 20 o 24, no «%1»</translation>
    </message>
    <message>
        <source>more than one FILE given</source>
        <translation>se ha indicado más de un FILE</translation>
    </message>
    <message>
        <source>no message FILE given</source>
        <translation>no se ha indicado ningún mensaje como FILE</translation>
    </message>
    <message>
        <source>no --gif OUT.gif given</source>
        <translation>no se ha indicado --gif OUT.gif</translation>
    </message>
    <message>
        <source>the glyph picture &quot;%1&quot; is missing or unreadable</source>
        <translation>la imagen de caracteres «%1» falta o no se puede leer</translation>
    </message>
    <message>
        <source>; try velmarctl preview --help</source>
        <translation>; consulte velmarctl preview --help</translation>
    </message>
    <message>
        <source>--printer takes the name of an installed printer</source>
        <translation>--printer admite el nombre de una impresora instalada</translation>
    </message>
    <message>
        <source>velmarctl print: %1 has no lines; nothing printed</source>
        <translation>velmarctl print: %1 no tiene líneas; no se ha impreso nada</translation>
    </message>
    <message>
        <source>velmarctl print: %1 printed on %2</source>
        <translation>velmarctl print: %1 impreso en %2</translation>
    </message>
    <message>
        <source>line</source>
        <translation>línea</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>líneas</translation>
    </message>
    <message>
        <source>velmarctl %1: printed on %2</source>
        <translation>velmarctl %1: impreso en %2</translation>
    </message>
    <message>
        <source>takes no VALUE; did you mean preset?</source>
        <translation>no admite ningún VALUE; ¿quería decir preset?</translation>
    </message>
    <message>
        <source>kind %1 has no block line; it must be 0 to 8</source>
        <translation>el tipo %1 no tiene línea de bloque; debe estar entre 0 y 8</translation>
    </message>
    <message>
        <source>give either --address N or --list</source>
        <translation>indique --address N o bien --list</translation>
    </message>
    <message>
        <source>the network printer route</source>
        <translation>la vía de impresora de red</translation>
    </message>
    <message>
        <source>%1 address(es) over TCP</source>
        <translation>%1 dirección(es) por TCP</translation>
    </message>
    <message>
        <source>COM%1 (%2) at %3 baud</source>
        <translation>COM%1 (%2) a %3 baudios</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>puerto %1</translation>
    </message>
    <message>
        <source>--ip takes a dotted-decimal address and an optional port from 1 to 65535 (ADDRESS[:PORT]), not &quot;%1&quot;</source>
        <translation>--ip admite una dirección decimal con puntos y un puerto opcional de 1 a 65535 (ADDRESS[:PORT]), no «%1»</translation>
    </message>
    <message>
        <source>the route set is the network printer, whose printers are chosen as the frame is sent; name them with --printer</source>
        <translation>la vía configurada es la impresora de red, cuyas impresoras se eligen al enviar; nómbrelas con --printer</translation>
    </message>
    <message>
        <source>velmarctl %1: sending %2 bytes to %3%4</source>
        <translation>velmarctl %1: enviando %2 bytes a %3%4</translation>
    </message>
    <message>
        <source>, all at once</source>
        <translation>, todas a la vez</translation>
    </message>
    <message>
        <source>velmarctl %1: IP #%2 - %3</source>
        <translation>velmarctl %1: IP n.º %2 - %3</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 of %3 bytes sent</source>
        <translation>velmarctl %1: %2 de %3 bytes enviados</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 failed: %3</source>
        <translation>velmarctl %1: %2 falló: %3</translation>
    </message>
    <message>
        <source>velmarctl %1: this program does not print</source>
        <translation>velmarctl %1: este programa no imprime</translation>
    </message>
    <message>
        <source>the send failed: %1</source>
        <translation>el envío falló: %1</translation>
    </message>
    <message>
        <source>the send failed</source>
        <translation>el envío ha fallado</translation>
    </message>
    <message>
        <source>the send failed: no reason given</source>
        <translation>el envío falló: sin motivo indicado</translation>
    </message>
    <message>
        <source>velmarctl %1: done</source>
        <translation>velmarctl %1: hecho</translation>
    </message>
    <message>
        <source>takes at most one date</source>
        <translation>admite como máximo una fecha</translation>
    </message>
    <message>
        <source>takes a date as YYYY-MM-DD, not &quot;%1&quot;</source>
        <translation>admite una fecha como YYYY-MM-DD, no «%1»</translation>
    </message>
    <message>
        <source>--bridge takes a token from VELMAR_BRIDGE_TOKEN or --token-file</source>
        <translation>--bridge toma un token de VELMAR_BRIDGE_TOKEN o de --token-file</translation>
    </message>
    <message>
        <source>cannot read the token file %1: %2</source>
        <translation>no se puede leer el archivo de token %1: %2</translation>
    </message>
    <message>
        <source>--bridge takes an http:// or https:// URL, not &quot;%1&quot;</source>
        <translation>--bridge admite una URL http:// o https://, no «%1»</translation>
    </message>
    <message>
        <source>the bridge at %1 did not answer: %2</source>
        <translation>la pasarela en %1 no respondió: %2</translation>
    </message>
    <message>
        <source>the bridge refused it (%1): %2</source>
        <translation>la pasarela lo rechazó (%1): %2</translation>
    </message>
    <message>
        <source>velmarctl %1: job %2 stored by the bridge for %3 %4</source>
        <translation>velmarctl %1: trabajo %2 guardado por la pasarela para %3 %4</translation>
    </message>
    <message>
        <source>group</source>
        <translation>el grupo</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>el letrero</translation>
    </message>
    <message>
        <source>the bridge lost job %1 (%2)</source>
        <translation>la pasarela perdió el trabajo %1 (%2)</translation>
    </message>
    <message>
        <source>velmarctl %1: job %2 %3</source>
        <translation>velmarctl %1: trabajo %2 %3</translation>
    </message>
    <message>
        <source>velmarctl %1: %2 (%3) failed: %4</source>
        <translation>velmarctl %1: %2 (%3) falló: %4</translation>
    </message>
    <message>
        <source>--com, --ip, --printer and --bridge choose different routes; give one</source>
        <translation>--com, --ip, --printer y --bridge eligen vías distintas; indique una</translation>
    </message>
    <message>
        <source>%1 goes with --bridge</source>
        <translation>%1 va con --bridge</translation>
    </message>
    <message>
        <source>--bridge takes either --sign NAME or --group NAME</source>
        <translation>--bridge admite --sign NAME o bien --group NAME</translation>
    </message>
    <message>
        <source>the bridge chooses its lines; --bridge takes no %1</source>
        <translation>la pasarela elige sus líneas; --bridge no admite %1</translation>
    </message>
    <message>
        <source>%1:%2:%3: %4; it cannot go to a sign</source>
        <translation>%1:%2:%3: %4; no puede enviarse a un letrero</translation>
    </message>
    <message>
        <source>%1: no line of the message is left to send; nothing was done</source>
        <translation>%1: no queda ninguna línea del mensaje para enviar; no se hizo nada</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>sin respuesta en %1 s</translation>
    </message>
    <message>
        <source>%1 holds no PEM certificate to check the bridge&apos;s against</source>
        <translation>%1 no contiene ningún certificado PEM con el que comprobar el del puente</translation>
    </message>
    <message>
        <source>the answer from %1 passed %2 bytes; that is not a bridge&apos;s answer</source>
        <translation>la respuesta de %1 superó los %2 bytes; no es la respuesta de un puente</translation>
    </message>
    <message>
        <source>the bridge at %1 speaks HTTPS on that port: give https://%2:%3</source>
        <translation>el puente en %1 habla HTTPS en ese puerto: indique https://%2:%3</translation>
    </message>
    <message>
        <source>the answer from %1 is not a bridge&apos;s (HTTP %2): %3</source>
        <translation>la respuesta de %1 no es la de un puente (HTTP %2): %3</translation>
    </message>
    <message>
        <source>a newer message took its place before it was sent</source>
        <translation>un mensaje más reciente ocupó su lugar antes de enviarse</translation>
    </message>
    <message>
        <source>job %1 is still %2 after %3 s; the bridge keeps it (GET /api/v1/jobs/%1), or give --wait SECONDS</source>
        <translation>el trabajo %1 sigue %2 tras %3 s; el puente lo conserva (GET /api/v1/jobs/%1), o indique --wait SEGUNDOS</translation>
    </message>
    <message>
        <source>give --wait SECONDS or --no-wait, not both</source>
        <translation>indique --wait SEGUNDOS o --no-wait, no ambos</translation>
    </message>
</context>
</TS>
