<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name></name>
    <message id="lc_Atts">
        <source>Attachments</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_AttSaved">
        <source>%d attachments from %d messages saved to %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Cancelled">
        <source>Cancelled after %d messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Confirmation">
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_DeletedFound">
        <source>%d deleted messages found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_DownloadQuery">
        <source>Do you want to download it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_EA">
        <source>E-Mail Addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_ElapsedTime">
        <source>Elapsed time: %1.2f s</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Error">
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_FileNotExists">
        <source>File %s does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_FileNotSupported">
        <source>File is not in supported format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_FileProps">
        <source>File Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Filtering">
        <source>Filtering...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_FolderNotExists">
        <source>Folder %s does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Format">
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Information">
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Lines">
        <source>lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_LoadFailed">
        <source>Load failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Loading">
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Message">
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_MsgSaved">
        <source>%d messages saved to %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_NewVersionAvail">
        <source>New version %s is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_NoNewVersion">
        <source>No new version available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_OpenAtt">
        <source>Do you want to open this attachment?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Overwrite">
        <source>Overwrite existing file %s?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Reading">
        <source>Reading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_SaveFailed">
        <source>%d failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_SaveIntoStore">
        <source>Cannot save into %s: it lies in the folder of the store being saved, which is never changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_SaveProblem">
        <source>There is problem with file saving for e-mail with subject &quot;%s&quot; from &quot;%s&quot;. Enter please new filename.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Saving">
        <source>Saving messages...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Selected">
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_SelectFolder">
        <source>Select folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_TextNotFound">
        <source>Text not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_To">
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Total">
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Visible">
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_Warning">
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="lc_MboxSaveProblem">
        <source>There is problem with saving the mailbox file &quot;%s&quot;. Enter please new filename.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterField</name>
    <message>
        <source>From+Subject+To+Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From+Subject+To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Languages</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Print to PDF file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreType</name>
    <message>
        <source>EML folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::AboutBox</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A read-only viewer for the mail stores of desktop mail clients.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built with %1, %2, on %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Libraries in use:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::AttachmentPanel</name>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a %2 and can run programs on this computer. Open it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save attachment...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::EntryListModel</name>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size [B]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::FindDialog</name>
    <message>
        <source>Match &amp;case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::HeaderPanel</name>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BCC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::HtmlView</name>
    <message>
        <source>Show images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::LayoutManagerRegistryStorage</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::MainWindow</name>
    <message>
        <source>New version is available. Click here to download it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaluate attachment presence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look for deleted messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Persistent settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language &quot;%1&quot; cannot be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::MessageCommands</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Links</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::MessageWindow</name>
    <message>
        <source> Body </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Source </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Plain </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> HTML </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::OpenWizard</name>
    <message>
        <source>Open Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[ Open what? ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mozilla Thunderbird message database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse current TB store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder containing e-mail files (EML)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse current Win/Live Mail store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single EML file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outlook Express message database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse current OE store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click to browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaluate attachment presence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outlook Express message databases (*.dbx *.mbx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email files (*.eml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mozilla Thunderbird message databases (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::SaveDialog</name>
    <message>
        <source>Save e-mail as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click to open file sav dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mails (*.eml);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save mailbox as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailboxes (*.mbox);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::StatusPanels</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::StoreBrowser</name>
    <message>
        <source>Current session message databases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identity / Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size [B]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::ViewerWindow</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch filter on/off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set filter on/off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message view...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View message details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collect e-mail addresses...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save selected messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body only...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachments only...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailbox file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save selected messages in one mailbox file for another mail program</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lettora::gui::WindowBarMenu</name>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
