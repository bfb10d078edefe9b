# An Excel 97-2003 workbook by xlwt: Chinese names, dates as serials with a date format.
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Task")
date = xlwt.easyxf(num_format_str="YYYY-MM-DD")
for c, t in enumerate(["ID", "Task", "Start", "Finish", "Outline Level", "Successors"]):
    ws.write(0, c, t)
rows = [(1, "设计", datetime.date(2024, 6, 3), datetime.date(2024, 6, 4), 1, "3"),
        (2, "施工", datetime.date(2024, 6, 5), datetime.date(2024, 6, 7), 2, ""),
        (3, "验收", 45453.5, 45453.75, 1, "")]
for r, row in enumerate(rows, 1):
    for c, v in enumerate(row):
        if isinstance(v, datetime.date):
            ws.write(r, c, v, date)
        else:
            ws.write(r, c, v)
wb.add_sheet("Resource").write(0, 0, "Name")
wb.save(sys.argv[1])
