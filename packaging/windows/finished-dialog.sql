-- The installer's last view in an interactive install, in Czech: that the program is installed
-- and where to find it, a box, ticked, to start it, and "Dokončit", which starts it if ticked.
-- After a removal with the full interface it says only that the program is removed. An install
-- without its interface (msiexec /qn) shows nothing and starts nothing. wixl writes no dialogs,
-- so make-packages adds these tables, one query a line.
CREATE TABLE `Dialog` (`Dialog` CHAR(72) NOT NULL, `HCentering` SHORT NOT NULL, `VCentering` SHORT NOT NULL, `Width` SHORT NOT NULL, `Height` SHORT NOT NULL, `Attributes` LONG, `Title` CHAR(128) LOCALIZABLE, `Control_First` CHAR(50) NOT NULL, `Control_Default` CHAR(50), `Control_Cancel` CHAR(50) PRIMARY KEY `Dialog`)
CREATE TABLE `Control` (`Dialog_` CHAR(72) NOT NULL, `Control` CHAR(50) NOT NULL, `Type` CHAR(20) NOT NULL, `X` SHORT NOT NULL, `Y` SHORT NOT NULL, `Width` SHORT NOT NULL, `Height` SHORT NOT NULL, `Attributes` LONG, `Property` CHAR(72), `Text` LONGCHAR LOCALIZABLE, `Control_Next` CHAR(50), `Help` CHAR(50) LOCALIZABLE PRIMARY KEY `Dialog_`, `Control`)
CREATE TABLE `ControlEvent` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Event` CHAR(50) NOT NULL, `Argument` CHAR(255) NOT NULL, `Condition` CHAR(255), `Ordering` SHORT PRIMARY KEY `Dialog_`, `Control_`, `Event`, `Argument`, `Condition`)
CREATE TABLE `ControlCondition` (`Dialog_` CHAR(72) NOT NULL, `Control_` CHAR(50) NOT NULL, `Action` CHAR(50) NOT NULL, `Condition` CHAR(255) NOT NULL PRIMARY KEY `Dialog_`, `Control_`, `Action`, `Condition`)
CREATE TABLE `CheckBox` (`Property` CHAR(72) NOT NULL, `Value` CHAR(64) PRIMARY KEY `Property`)
INSERT INTO `Dialog` (`Dialog`, `HCentering`, `VCentering`, `Width`, `Height`, `Attributes`, `Title`, `Control_First`, `Control_Default`, `Control_Cancel`) VALUES ('Finished', 50, 50, 300, 110, 3, '[ProductName]', 'Start', 'Close', 'Close')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Finished', 'Installed', 'Text', 15, 12, 270, 30, 3, 'Program je nainstalován. Spustíte ho z nabídky Start: „[ProductName]“.')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`) VALUES ('Finished', 'Removed', 'Text', 15, 12, 270, 30, 2, 'Program je odinstalován.')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Property`, `Text`, `Control_Next`) VALUES ('Finished', 'Start', 'CheckBox', 15, 50, 270, 15, 3, 'STARTPROGRAM', 'Spustit program', 'Close')
INSERT INTO `Control` (`Dialog_`, `Control`, `Type`, `X`, `Y`, `Width`, `Height`, `Attributes`, `Text`, `Control_Next`) VALUES ('Finished', 'Close', 'PushButton', 215, 82, 70, 18, 3, 'Dokončit', 'Start')
INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('Finished', 'Installed', 'Hide', 'REMOVE = "ALL"')
INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('Finished', 'Removed', 'Show', 'REMOVE = "ALL"')
INSERT INTO `ControlCondition` (`Dialog_`, `Control_`, `Action`, `Condition`) VALUES ('Finished', 'Start', 'Hide', 'REMOVE = "ALL"')
INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('Finished', 'Close', 'DoAction', 'StartProgram', 'STARTPROGRAM = "1" AND NOT REMOVE = "ALL"', 1)
INSERT INTO `ControlEvent` (`Dialog_`, `Control_`, `Event`, `Argument`, `Condition`, `Ordering`) VALUES ('Finished', 'Close', 'EndDialog', 'Return', '1', 2)
INSERT INTO `CheckBox` (`Property`, `Value`) VALUES ('STARTPROGRAM', '1')
INSERT INTO `Property` (`Property`, `Value`) VALUES ('STARTPROGRAM', '1')
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('StartProgram', 226, 'INSTALLDIR', '"[INSTALLDIR]natoceni.exe"')
INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) VALUES ('Finished', '', -1)
CREATE TABLE `TextStyle` (`TextStyle` CHAR(72) NOT NULL, `FaceName` CHAR(32) NOT NULL, `Size` SHORT NOT NULL, `Color` LONG, `StyleBits` SHORT PRIMARY KEY `TextStyle`)
INSERT INTO `TextStyle` (`TextStyle`, `FaceName`, `Size`) VALUES ('Text', 'Segoe UI', 9)
INSERT INTO `Property` (`Property`, `Value`) VALUES ('DefaultUIFont', 'Text')
