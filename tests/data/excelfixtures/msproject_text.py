# Makes the two text-only workbooks of tests/data/excel; run again only to change them:
#   /usr/bin/python3 msproject_text.py export ../excel/msproject-export-text.xlsx
#   /usr/bin/python3 msproject_text.py handmade ../excel/handmade-task-list.xlsx
# "export": every cell text as Microsoft Project's Export to Excel writes it (long English dates
# with AM/PM, a leading weekday, ISO; "0 days", "3 days?", "2,8 wks"). "handmade": a task list
# without an ID column whose fourth row's start and fifth row's duration cannot be read.
import sys, openpyxl

kind, out = sys.argv[1], sys.argv[2]
wb = openpyxl.Workbook()
ws = wb.active
if kind == "export":
    ws.title = "Task_Table1"
    ws.append(["ID", "Name", "Duration", "Start", "Finish", "Predecessors", "Resource Names",
               "Outline Level", "% Complete"])
    rows = [
        ["1", "Design", "11 days", "September 1, 2025 8:00 AM", "September 15, 2025 5:00 PM", "", "", "1", "40%"],
        ["2", "Survey", "5 days", "September 1, 2025 8:00 AM", "September 5, 2025 5:00 PM", "", "Ann", "2", "100%"],
        ["3", "Drawings", "1 wk", "Mon 9/8/25 8:00 AM", "Fri 9/12/25 5:00 PM", "2", "Bob", "2", "50%"],
        ["4", "Permit", "16 hrs", "Mon 9/15/25 8:00 AM", "Tue 9/16/25 5:00 PM", "3", "", "2", "0%"],
        ["5", "Approval", "0 days", "September 16, 2025 5:00 PM", "September 16, 2025 5:00 PM", "4", "", "1", "0%"],
        ["6", "Estimate", "3 days?", "2025-09-17 08:00", "2025-09-19 17:00", "5", "", "1", "0%"],
        ["7", "Build", "2,8 wks", "September 22, 2025 8:00 AM", "October 9, 2025 5:00 PM", "6", "Ann,Bob", "1", "0%"],
        ["8", "Handover", "42 days", "Fri 10/10/25 8:00 AM", "Mon 12/8/25 5:00 PM", "7", "", "1", "0%"],
    ]
else:
    ws.title = "Tasks"
    ws.append(["Name", "Start", "Finish", "Duration", "Predecessors"])
    rows = [
        ["Order parts", "2025-03-10", "", "3 days", ""],
        ["Assemble", "March 13, 2025", "", "2 days", "1"],
        ["Inspect", "after the audit", "3/17/2025 5:00 PM", "1 day", "2"],
        ["Ship", "3/18/2025 8:00 AM", "3/19/2025 5:00 PM", "a few days", "3"],
        ["Invoice", "3/20/2025 8:00 AM", "", "0 days", "4"],
    ]
# Every value is a Python string, so every cell is a shared string, as the export writes them.
for row in rows:
    ws.append(row)
wb.save(out)
