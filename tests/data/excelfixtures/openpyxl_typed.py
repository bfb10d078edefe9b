# Three sheets written by openpyxl: typed numbers and datetimes, an empty middle cell;
# "1904" as second argument counts the dates from 1904.
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
if len(sys.argv) > 2 and sys.argv[2] == "1904":
    from openpyxl.utils.datetime import CALENDAR_MAC_1904
    wb.epoch = CALENDAR_MAC_1904
ws = wb.active
ws.title = "Task"
ws.append(["ID", "Task", "Start", "Finish", "Progress", "Outline Level", "Predecessors"])
d = datetime.datetime
ws.append([1, "Design", d(2024, 6, 3), d(2024, 6, 7), 0.5, 1, None])
ws.append([2, "Draw", d(2024, 6, 3), d(2024, 6, 4), None, 2, None])
ws.append([3, "Build", d(2024, 6, 5), d(2024, 6, 6), "25%", 2, "2"])
ws.append([4, "Ship", d(2024, 6, 10), d(2024, 6, 10), 1, 1, "2;3"])
rs = wb.create_sheet("Resource")
rs.append(["ID", "Name", "Max Units", "Type", "Standard Rate"])
rs.append([1, "Ann", 100, "Work", "20/h"])
rs.append([2, "Bob", "150%", "Material", 5])
rs.append([3, None, 100, "Work", None])
ws3 = wb.create_sheet("Assignments")
ws3.append(["Task", "Resource", "Work", "Unit"])
ws3.append(["Build", "Ann", 16, "50%"])
ws3.append(["Design", "Bob", 0, "100%"])
ws3.append(["Ship", "Carl", 8, 1])
wb.save(sys.argv[1])
