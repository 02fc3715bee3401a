// The table kept for the user: the header and every row computed since
// the page was opened, across every start again and every restart of the
// program, in the page's memory only. "Save table" downloads them as a CSV
// file with CRLF line ends, as RFC 4180 has them, since the file may go to
// any system; spreadsheets and csv readers take them.
const saveTable = document.getElementById('save-table');
const table = [];  // the header, then the rows
let tableUrl = null;  // the last file's, let go at the next save

function tableRow(header, line) {
  table[0] = header;
  table.push(line);
  const count = table.length - 1;
  saveTable.textContent = `Save table (${count} ${count === 1 ? 'row' : 'rows'})`;
  saveTable.disabled = false;
}

// Named for the browser's local time: dunax-YYYY-MM-DD-HHMM.csv.
saveTable.addEventListener('click', () => {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  const link = document.createElement('a');
  if (tableUrl) URL.revokeObjectURL(tableUrl);
  tableUrl = URL.createObjectURL(new Blob([`${table.join('\r\n')}\r\n`], { type: 'text/csv' }));
  link.href = tableUrl;
  link.download = `dunax-${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-` +
    `${two(now.getHours())}${two(now.getMinutes())}.csv`;
  link.click();
});
