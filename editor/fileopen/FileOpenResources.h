// Resource and command numbers of the file-open dialog.
#pragma once

#define IDD_FILEOPEN 32791
#define IDC_FOLDER_TREE 101
#define IDC_FILE_LIST 102
#define IDC_TITLE_BAND 103
#define IDR_FILEDLG_TOOLBAR 132
#define IDB_SORT_ARROWS 134
#define IDR_FILEDLG_ACCELERATORS 137
// The bitmaps drawn at 150 % and 200 % (ArtBitmapId).
#define IDR_FILEDLG_TOOLBAR_150 1132
#define IDR_FILEDLG_TOOLBAR_200 2132
#define IDB_SORT_ARROWS_150 1134
#define IDB_SORT_ARROWS_200 2134

#define ID_FILEDLG_OPEN 32787
#define ID_FILEDLG_CANCEL 32788
#define ID_VIEW_SPLIT 32789
#define ID_VIEW_FOLDERS 32790
#define ID_VIEW_LIST 59410
