/* Resource and control identifiers of the demo program, shared by its
 * resource script, its source and the probe that reads the fields back.
 * Field and label identifiers lie in 100..399 so SetDialogFonts gives them
 * the dialog font. */
#ifndef BILMEX_DEMO_IDS_H
#define BILMEX_DEMO_IDS_H

#define IDD_FIELDS 10

#define IDC_DATE 101
#define IDC_MONTH_YEAR 102
#define IDC_TIME 103
#define IDC_TAX_ID 104
#define IDC_CEP 105
#define IDC_CODE 106
#define IDC_AMOUNT 107
#define IDC_QUANTITY 108
#define IDC_STATE 109
#define IDC_PICTURE 110
#define IDC_SUMMARY 111

/* Labels: IDC_LABEL_BASE + n for the label in front of field 101 + n. */
#define IDC_LABEL_BASE 300

/* Caption of the fields dialog: the probe finds the dialog by it. */
#define DEMO_DIALOG_CAPTION "Campos do cadastro"

#endif
